#include "platform/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

Ref<CarCamera> CarCamera::instance;

namespace {
constexpr float kRadToDeg = 57.29578f;

float HeadingOf(const Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}

float MoveAngle(float from, float to, float t) {
  float delta = std::remainder(to - from, 360.0f);
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void CarCamera::Awake() {
  instance = this;
}

void CarCamera::Snap() {
  Transform* car = target.get();
  if (!car) return;
  Quaternion heading = Quaternion::Euler(0, HeadingOf(*car), 0);
  Vector3 at = car->position() - heading * Vector3::forward() * (distance + offsetBack) +
               Vector3{0, height, 0};
  transform().SetPosition(at);
  transform().SetRotation(
      Quaternion::LookRotation(car->position() + Vector3{0, lookHeight, 0} - at));
}

void CarCamera::LateUpdate() {
  Transform* car = target.get();
  if (!car) return;
  float dt = Time::deltaTime();
  Vector3 now = transform().position();
  Vector3 flat = now - car->position();
  float currentHeading = std::atan2(-flat.x, -flat.z) * kRadToDeg;
  float heading = MoveAngle(currentHeading, HeadingOf(*car), rotationDamping * dt);
  float y =
      now.y + (car->position().y + height - now.y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  Vector3 back = Quaternion::Euler(0, heading, 0) * Vector3::forward() * (distance + offsetBack);
  Vector3 at = car->position() - back;
  at.y = y;
  transform().SetPosition(at);
  Vector3 look = car->position() + Vector3{0, lookHeight, 0} - at;
  if (look.magnitude() > 0.01f) transform().SetRotation(Quaternion::LookRotation(look));
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<CarCamera>("CarCamera")
                                           .Instance([] { return CarCamera::instance.get(); })
                                           .Field("target", &CarCamera::target)
                                           .Field("distance", &CarCamera::distance)
                                           .Field("height", &CarCamera::height)
                                           .Field("heightDamping", &CarCamera::heightDamping)
                                           .Field("rotationDamping", &CarCamera::rotationDamping)
                                           .Field("lookHeight", &CarCamera::lookHeight)
                                           .Field("offsetBack", &CarCamera::offsetBack)
                                           .Op("Snap", &CarCamera::Snap);
}  // namespace

}  // namespace tv
