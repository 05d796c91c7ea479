/*
 * Adds a small turn to the local rotation each frame, scaled by frame time.
 */
#include "effects/RoateObject.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

void RoateObject::Update() {
  Transform& t = transform();
  float step = static_cast<float>(RotationSpeed) * Time::deltaTime();
  // Multiplying on the right turns about the object's own axis; a 0.1 s frame at speed 10 gives -1
  // degree.
  t.localRotation = t.localRotation * Quaternion::Euler(0, 0, -step);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<RoateObject>("RoateObject").Field("RotationSpeed", &RoateObject::RotationSpeed);
}  // namespace

}  // namespace tv
