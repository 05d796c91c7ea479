/*
 * Turns car tuning and driver input into settings, forces and angles for Bullet's raycast vehicle.
 * VehicleTuning's result is meant for AddWheel, and ApplyControls then works each tick on the
 * wheels already added. Nothing is kept here between ticks: the caller owns the steering angle and
 * must pass the same variable back each time.
 */
#include "platform/vehicle/VehicleDynamics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/SimObject.h"

namespace tv {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kSteerRate = 140;           // degrees per second the front wheels turn
constexpr float kRollingResistance = 0.6f;  // m/s^2 of slowing while coasting
}  // namespace

btRaycastVehicle::btVehicleTuning VehicleTuning(const CarTuning& t) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = t.suspensionStiffness;
  tuning.m_suspensionCompression = t.suspensionCompression;
  tuning.m_suspensionDamping = t.suspensionDamping;
  tuning.m_maxSuspensionTravelCm = t.suspensionTravel * 100;
  tuning.m_frictionSlip = t.grip;
  // Each spring may carry several times its share of the car, for landings.
  tuning.m_maxSuspensionForce = t.mass * 9.81f * 4;
  return tuning;
}

void* CastWheelRay(btCollisionWorld& world, btCollisionWorld::ClosestRayResultCallback& ray,
                   btVehicleRaycaster::btVehicleRaycasterResult& result) {
  ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  const btRigidBody* hit = ray.hasHit() ? btRigidBody::upcast(ray.m_collisionObject) : nullptr;
  // Only a rigid body with contact response can hold a wheel up; another kind of hit counts as no
  // ground.
  if (!hit || !hit->hasContactResponse()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btRigidBody*>(hit);
}

void AddWheel(btRaycastVehicle& vehicle, const btRaycastVehicle::btVehicleTuning& tuning,
              const CarTuning& t, Vector3 mount, bool front) {
  btWheelInfo& info = vehicle.addWheel(ToBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                       t.suspensionRest, t.wheelRadius, tuning, front);
  // Bullet's tuning struct has no roll influence, so it is set on the wheel just added.
  info.m_rollInfluence = t.rollInfluence;
}

void ApplyControls(btRaycastVehicle& car, const CarTuning& t, const CarControls& controls,
                   float fwd, float dt, float& steerAngle) {
  float throttle = std::clamp(controls.throttle, 0.0f, 1.0f);
  float brakeIn = std::clamp(controls.brake, 0.0f, 1.0f);
  float push = 0;
  if (!controls.reverse && fwd < t.topSpeed) {
    // Push fades with speed: at half of top speed the factor is 0.35 + 0.65 * 0.5 = 0.675. Rolling
    // backwards makes the ratio negative, and the clamp keeps the factor at 1.
    float falloff = std::clamp(1 - fwd / t.topSpeed, 0.0f, 1.0f);
    push = t.mass * t.acceleration * throttle * (0.35f + 0.65f * falloff);
  } else if (controls.reverse && -fwd < t.reverseSpeed) {
    push = -t.mass * t.acceleration * 0.6f * throttle;
  }
  int wheels = car.getNumWheels();
  // Leaves before the divisions by the wheel count; the steering angle stays as it was too.
  if (wheels == 0) return;
  // Braking outranks the engine, and rolling resistance acts only with both pedals up. For 1000 kg
  // on four wheels, 8 m/s^2 over 0.02 s becomes 1000 * 8 * 0.02 / 4 = 40 per wheel.
  float deceleration = brakeIn > 0 ? t.brake * brakeIn : (throttle > 0 ? 0 : kRollingResistance);
  // Bullet's brake is the most friction impulse one wheel may give in a tick.
  float brakeImpulse = t.mass * deceleration * dt / static_cast<float>(wheels);
  for (int i = 0; i < wheels; ++i) {
    car.applyEngineForce(brakeIn > 0 ? 0 : push / static_cast<float>(wheels), i);
    car.setBrake(brakeImpulse, i);
  }
  float share = std::clamp(std::fabs(fwd) / t.topSpeed, 0.0f, 1.0f);
  // The lock narrows with speed: 30 degrees with a highSpeedSteering of 0.4 leaves 30 * (1 - 0.6 *
  // 0.5) = 21 at half of top speed.
  float lock = t.steering * (1 - (1 - t.highSpeedSteering) * share);
  float wanted = std::clamp(controls.steer, -1.0f, 1.0f) * lock;
  float turn = kSteerRate * dt;
  // A tick of 0.02 s turns at most 2.8 degrees; a smaller gap is closed exactly, without
  // overshoot.
  steerAngle += std::clamp(wanted - steerAngle, -turn, turn);
  for (int i = 0; i < wheels; ++i)
    if (car.getWheelInfo(i).m_bIsFrontWheel) car.setSteeringValue(steerAngle / kRadToDeg, i);
}

}  // namespace tv
