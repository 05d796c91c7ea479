/*
 * Turns the element a little each frame, scaled by frame time, and leaves it where it stands while
 * switched off.
 */
#include "effects/UIrotate.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

void UIrotate::Update() {
  if (!rotate) return;
  Transform& t = transform();
  // At 120 degrees per second, a 0.05 s frame turns it 6 degrees.
  t.localRotation = t.localRotation * Quaternion::Euler(0, 0, RotationSpeed * Time::deltaTime());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<UIrotate>("UIrotate")
                                           .Field("RotationSpeed", &UIrotate::RotationSpeed)
                                           .Field("rotate", &UIrotate::rotate);
}  // namespace

}  // namespace tv
