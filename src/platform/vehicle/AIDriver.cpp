/*
 * Turns a route or a chased object into steering, throttle and brake for a car. Drive does the
 * work on each call: it picks the target, advances the waypoint and lap count, updates the stuck
 * timer, and writes the controls, with CornerSpeed limiting the pace on a route. The collision and
 * trigger callbacks feed into it, either by starting the back-off timer that Drive counts down or
 * by returning the car to its route. Start must run before a reset that can fall back on the
 * starting place.
 */
#include "platform/vehicle/AIDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

namespace {
constexpr float kRadToDeg = 57.29578f;
// Sharper than this at speed, the driver lifts and brakes for the corner.
constexpr float kCornerAngle = 45;    // degrees
constexpr float kLookAhead = 30;      // m of road ahead whose bends set the speed
constexpr float kCornerGrip = 0.55f;  // share of the tyres' grip the driver dares use
}  // namespace

void AIDriver::Start() {
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
}

Transform* AIDriver::currentWaypointTransform() const {
  WaypointContainer* route = waypointsContainer.get();
  return route ? route->At(currentWaypoint) : nullptr;
}

// Faces the car along the ground toward its next waypoint; when the two points nearly coincide
// there is no direction to take, so the last waypoint's own rotation serves.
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
  // Without this the car could resume reversing, or soon start to, because of where it was stuck
  // before.
  stuckTime = 0;
  reversing = false;
}

// Treats the road ahead as an arc: radius is length over total turn, and speed is the square root
// of sideways acceleration times radius. With grip 1, 30 m that turn 0.5 rad give a radius of 60
// m, and sqrt(9.81 * 0.55 * 60) is about 18 m/s, or 65 km/h. The result can exceed maximumSpeed;
// Drive takes the smaller.
float AIDriver::CornerSpeed(const CarController& car) const {
  WaypointContainer* route = waypointsContainer.get();
  if (!route || route->count() < 3) return maximumSpeed;
  // How far the road ahead turns within the look-ahead, as a radius the tyres must hold.
  Vector3 from = transform().position();
  float distance = 0, turned = 0, last = 0;
  bool first = true;
  for (int i = 0; i < route->count() && distance < kLookAhead; ++i) {
    Vector3 to = route->At(currentWaypoint + i)->position();
    Vector3 step = to - from;
    step.y = 0;
    float length = step.magnitude();
    // Points almost on top of each other have no reliable heading, so `from` stays put and the
    // next point is measured from there.
    if (length < 0.1f) continue;
    float heading = std::atan2(step.x, step.z);
    // The remainder takes the short way round: from 170 to -170 degrees is a turn of 20, not 340.
    // The first leg has no earlier heading to compare with.
    if (!first) turned += std::fabs(std::remainder(heading - last, 2 * 3.14159265f));
    first = false;
    last = heading;
    distance += length;
    from = to;
  }
  // A nearly straight road would divide by almost zero.
  if (turned < 0.05f) return maximumSpeed;
  float radius = distance / turned;
  float grip = car.tune().grip * 9.81f * kCornerGrip;
  return std::sqrt(grip * radius) * 3.6f;
}

void AIDriver::OnTriggerEnter(Collider& other) {
  if (!derbyMode && other.gameObject().CompareTag("collider")) ResetToRoute();
}

void AIDriver::OnCollisionEnter(const Collision& collision) {
  Transform* target = targetChase.get();
  // A new hit restarts the full time rather than adding to what is left.
  if (mode == AIMode::ChaseTarget && backOffAfterHit > 0 && target &&
      collision.gameObject == &target->gameObject())
    backingOff = backOffAfterHit;
}

void AIDriver::Drive(CarController& car, float dt) {
  Vector3 position = transform().position();
  WaypointContainer* route = waypointsContainer.get();
  Transform* target = nullptr;
  if (mode == AIMode::ChaseTarget) target = targetChase.get();
  // A chaser whose target is unset falls back to the route.
  if (!target && route && route->count() > 0) {
    Transform* point = route->At(currentWaypoint);
    Vector3 to = point->position() - position;
    to.y = 0;
    if (to.magnitude() <= nextWaypointPassRadius) {
      // At most one waypoint is passed per call. Wrapping to index 0 counts as a lap, so the lap
      // is scored on reaching the last point, not the first.
      currentWaypoint = (currentWaypoint + 1) % route->count();
      if (currentWaypoint == 0) ++laps;
      passedAny_ = true;
      point = route->At(currentWaypoint);
    }
    target = point;
  }

  float speed = car.speed();
  const StuckRule& rule = derbyMode ? kDerbyStuck : kRoadStuck;
  // The timer holds its value when the car moves a little faster, so short stops add up until
  // freeSpeed or forwardAfter clears it. On the road, reversing begins at 10 s on the timer and
  // ends at 18 s, or once the car reaches 25 km/h.
  if (speed <= kStuckSpeed && car.forwardSpeed() < 1) stuckTime += dt;
  if (stuckTime >= rule.reverseAfter) reversing = true;
  if (stuckTime >= rule.forwardAfter || speed >= rule.freeSpeed) {
    reversing = false;
    stuckTime = 0;
  }

  float limit = maximumSpeed;
  if (mode == AIMode::FollowWaypoints || !targetChase) limit = std::min(limit, CornerSpeed(car));
  CarControls c;
  if (target) {
    Vector3 local = transform().rotation().inverse() * (target->position() - position);
    float angle = std::atan2(local.x, local.z) * kRadToDeg;
    // The angle to the target as a share of the car's steering value: 15 degrees off with a value
    // of 30 steers by 0.5. The floor of 1 avoids dividing by zero.
    c.steer = std::clamp(angle / std::max(car.tune().steering, 1.0f), -1.0f, 1.0f);
    bool fast = speed > limit * 0.5f && speed > 30;
    // With a limit of 100 the car accelerates below 100, coasts up to 108 and brakes above that,
    // which keeps it from flickering between pedals. A target more than 45 degrees aside brakes it
    // already above 50.
    if ((std::fabs(angle) > kCornerAngle && fast) || speed > limit + 8) {
      c.brake = 0.5f;
    } else if (speed < limit) {
      c.throttle = 1;
    }
  }
  if (backingOff > 0) backingOff = std::max(0.0f, backingOff - dt);
  if (reversing || backingOff > 0) {
    // Back out turned the other way, so that the nose swings toward the target.
    c = {1, 0, -c.steer, true};
  }
  car.controls = c;
}

namespace {
// The getter is bound to currentWaypointRef, which wraps the raw pointer of the method that shares
// the getter's name in a Ref.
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
        .Field("backOffAfterHit", &AIDriver::backOffAfterHit)
        .Field("backingOff", &AIDriver::backingOff)
        .Getter("currentWaypointTransform", &AIDriver::currentWaypointRef)
        .Op("ResetToRoute", &AIDriver::ResetToRoute);
}  // namespace

}  // namespace tv
