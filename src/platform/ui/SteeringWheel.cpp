/*
 * Converts dragging round a wheel into a steering axis value. A press records the pointer's angle,
 * each drag adds the change since the last one to angle_, and Update unwinds angle_ once held_ is
 * false. Show, run every update, publishes the result to the input axis and the transform.
 */
#include "platform/ui/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<SteeringWheel>("SteeringWheel")
                                           .Field("maxAngle", &SteeringWheel::maxAngle)
                                           .Field("returnSpeed", &SteeringWheel::returnSpeed)
                                           .Getter("angle", &SteeringWheel::angle);
constexpr float kDegrees = 180.0f / 3.14159265f;
}  // namespace

// Measured round the element's pivot, the local origin: a pointer to the right gives 0, one
// straight below gives 90.
float SteeringWheel::PointerAngle(const PointerEvent& event) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  Vector3 centre = rt ? rt->toCanvas().Apply(0, 0) : Vector3{};
  Vector3 d = event.position - centre;
  // Clockwise is positive, as the car steers.
  return -std::atan2(d.y, d.x) * kDegrees;
}

void SteeringWheel::OnPointerDown(const PointerEvent& event) {
  held_ = true;
  grabAngle_ = PointerAngle(event);
}

void SteeringWheel::OnDrag(const PointerEvent& event) {
  if (!held_) return;
  float now = PointerAngle(event);
  // Takes the short way across the seam: from 179 to -179 is a turn of 2, not -358.
  float turn = std::remainder(now - grabAngle_, 360.0f);
  // Stored even when the wheel is at its stop, so turning back responds at once.
  grabAngle_ = now;
  angle_ = std::clamp(angle_ + turn, -maxAngle, maxAngle);
}

void SteeringWheel::Update() {
  if (!held_ && angle_ != 0) {
    float step = returnSpeed * Time::unscaledDeltaTime();
    // Stopping at exactly 0 prevents overshoot and lets Show see the wheel as idle.
    angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
  }
  Show();
}

void SteeringWheel::Show() {
  // Write the axis while the wheel is in use and once more when it is back at the centre, so
  // the keyboard and gamepad keep it otherwise.
  bool inUse = held_ || angle_ != 0;
  if (inUse || writing_)
    Engine::Current().input().SetAxis(Axis::Steer, maxAngle > 0 ? angle_ / maxAngle : 0);
  writing_ = inUse;
  transform().localRotation = Quaternion::Euler({0, 0, -angle_});
}

void SteeringWheel::OnDisable() {
  held_ = false;
  angle_ = 0;
  Show();
}

}  // namespace tv
