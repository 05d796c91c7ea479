#include "platform/vehicle/AIDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

namespace {
constexpr float kRadToDeg = 57.29578f;
// Sharper than this at speed, the driver lifts and brakes for the corner.
constexpr float kCornerAngle = 45;  // degrees
}  // namespace

void AIDriver::Start() {
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
}

Transform* AIDriver::currentWaypointTransform() const {
  WaypointContainer* route = waypointsContainer.get();
  return route ? route->At(currentWaypoint) : nullptr;
}

void AIDriver::ResetToRoute() {
  WaypointContainer* route = waypointsContainer.get();
  Transform* last = passedAny_ && route ? route->At(currentWaypoint - 1) : nullptr;
  Vector3 position = last ? last->position() : startPosition_;
  Quaternion rotation = startRotation_;
  if (last) {
    Transform* next = route->At(currentWaypoint);
    Vector3 ahead = next ? next->position() - position : Vector3::zero();
    ahead.y = 0;
    rotation = ahead.magnitude() > 0.01f ? Quaternion::LookRotation(ahead) : last->rotation();
  }
  if (auto* body = gameObject().GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  stuckTime = 0;
  reversing = false;
}

void AIDriver::OnTriggerEnter(Collider& other) {
  if (!derbyMode && other.gameObject().CompareTag("collider")) ResetToRoute();
}

void AIDriver::Drive(CarController& car, float dt) {
  Vector3 position = transform().position();
  WaypointContainer* route = waypointsContainer.get();
  Transform* target = nullptr;
  if (mode == AIMode::ChaseTarget) target = targetChase.get();
  if (!target && route && route->count() > 0) {
    Transform* point = route->At(currentWaypoint);
    Vector3 to = point->position() - position;
    to.y = 0;
    if (to.magnitude() <= nextWaypointPassRadius) {
      currentWaypoint = (currentWaypoint + 1) % route->count();
      if (currentWaypoint == 0) ++laps;
      passedAny_ = true;
      point = route->At(currentWaypoint);
    }
    target = point;
  }

  float speed = car.speed();
  const StuckRule& rule = derbyMode ? kDerbyStuck : kRoadStuck;
  if (speed <= kStuckSpeed && car.forwardSpeed() < 1) stuckTime += dt;
  if (stuckTime >= rule.reverseAfter) reversing = true;
  if (stuckTime >= rule.forwardAfter || speed >= rule.freeSpeed) {
    reversing = false;
    stuckTime = 0;
  }

  CarControls c;
  if (target) {
    Vector3 local = transform().rotation().inverse() * (target->position() - position);
    float angle = std::atan2(local.x, local.z) * kRadToDeg;
    c.steer = std::clamp(angle / std::max(car.tune().steering, 1.0f), -1.0f, 1.0f);
    bool fast = speed > maximumSpeed * 0.5f && speed > 30;
    if (std::fabs(angle) > kCornerAngle && fast) {
      c.brake = 0.4f;
    } else if (speed < maximumSpeed) {
      c.throttle = 1;
    }
  }
  if (reversing) {
    // Back out turned the other way, so that the nose swings toward the target.
    c = {1, 0, -c.steer, true};
  }
  car.controls = c;
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<AIDriver>("AIDriver")
        .Field("waypointsContainer", &AIDriver::waypointsContainer)
        .Field("mode", &AIDriver::mode)
        .Field("targetChase", &AIDriver::targetChase)
        .Field("derbyMode", &AIDriver::derbyMode)
        .Field("maximumSpeed", &AIDriver::maximumSpeed)
        .Field("nextWaypointPassRadius", &AIDriver::nextWaypointPassRadius)
        .Field("currentWaypoint", &AIDriver::currentWaypoint)
        .Field("laps", &AIDriver::laps)
        .Field("stuckTime", &AIDriver::stuckTime)
        .Field("reversing", &AIDriver::reversing)
        .Getter("currentWaypointTransform", &AIDriver::currentWaypointRef)
        .Op("ResetToRoute", &AIDriver::ResetToRoute);
}  // namespace

}  // namespace tv
