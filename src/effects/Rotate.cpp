/*
 * Keeps its own angles and writes the whole rotation each frame, overwriting turns made elsewhere.
 */
#include "effects/Rotate.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  // A 0.02 s frame adds 2 degrees.
  angle.y += kSpeed * Time::deltaTime();
  transform().SetRotation(Quaternion::Euler(angle));
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Rotate>("Rotate").Field("angle", &Rotate::angle);
}  // namespace

}  // namespace tv
