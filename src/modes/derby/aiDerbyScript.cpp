/*
 * Handles damage to an opponent's car and its end in a derby arena. Blows from the player arrive
 * as a first ram or as timed ticks while the cars stay in contact, and both go through Strike;
 * rockets and the arena's edge have their own paths. All of them end in Wreck, which reports to
 * the arena at once and removes the car later. PlayerHitting remembers recent contact with the
 * player, and decides whether leaving the arena wrecks the car or just puts it back.
 */
#include "modes/derby/aiDerbyScript.h"

#include <string>

#include "modes/core/LevelCore.h"
#include "modes/derby/CarWreck.h"
#include "modes/derby/DerbyArena.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

namespace {

constexpr float kHitPushY = 2, kWreckPushZ = 3, kTickWreckPushY = 4;
constexpr float kTickAtOrBelow = 0.1f;  // s left on `time` when a tick comes
constexpr float kTouchingSpeed = 0.01f;

Vector3 FirstContact(const Collision& c, const Transform& fallback) {
  return c.contacts.empty() ? fallback.position() : c.contacts.front().point;
}

bool FromPlayer(const Collision& c) {
  return c.gameObject && c.gameObject->CompareTag("Player");
}

}  // namespace

// The arena and the components are looked up once here; later code tests them for null, so a car
// lacking one of them skips the steps that need it.
void aiDerbyScript::Start() {
  gamescript = DerbyArena::InScene();
  driver = gameObject().GetComponent<AIDriver>();
  carController = gameObject().GetComponent<CarController>();
  body = gameObject().GetComponent<Rigidbody>();
  if (carController) wheelModels = carController->wheelModels;
}

bool aiDerbyScript::gameFinished() const {
  return gamescript && gamescript->GameFinished;
}

void aiDerbyScript::ShowHealth() {
  if (healthImage) healthImage->fillAmount = static_cast<float>(Health) / 100;
}

// Takes health off without testing for zero; callers decide when the car is wrecked.
void aiDerbyScript::TakeHit(Vector3 point) {
  Health -= DecreasingValue;
  CarWreck::Push(body.get(), {0, kHitPushY, kWreckPushZ}, point);
  ShowHealth();
}

void aiDerbyScript::OnCollisionEnter(const Collision& collision) {
  // Touching again before the delayed EndContact fires cancels it, so a brief bounce counts as one
  // unbroken contact and the tick timer is not reset.
  if (FromPlayer(collision)) CancelInvoke("EndContact");
  bool begins = contacts_.Begin(collision.gameObject, Time::time());
  if (!begins || !Rammed(collision)) return;
  // A rammed chaser goes back to its waypoints and the arena is asked to start chasing again. This
  // comes before the name filter, so it happens even when the ram does no damage.
  if (driver && driver->mode == AIMode::ChaseTarget) {
    driver->mode = AIMode::FollowWaypoints;
    if (gamescript) gamescript->StartChasing();
  }
  if (NamedRamsOnly() && (!collision.collider || collision.collider->gameObject().name.find(
                                                     "Player") == std::string::npos))
    return;
  Strike(collision, kHitSpeed, kHitPushY, false);
}

// A blow from the player's car: at 0 the wreck (thrown up by `wreckPushY`), else a hit when
// the cars meet faster than `minSpeed`.
void aiDerbyScript::Strike(const Collision& collision, float minSpeed, float wreckPushY,
                           bool detachWheels) {
  Vector3 point = FirstContact(collision, transform());
  // Tested before the hit, so the blow that drains the last health leaves the car running and the
  // next one wrecks it. That final blow needs no minimum speed.
  if (Health <= 0) {
    Wreck(wreckPushY, point, true, detachWheels);
    return;
  }
  if (collision.relativeVelocity.magnitude() > minSpeed) TakeHit(point);
  CarWreck::ShowDamage(Health, Smoke, fireSmoke);
}

bool aiDerbyScript::Rammed(const Collision& collision) const {
  return !vehicleDestroyed && !gameFinished() && FromPlayer(collision);
}

void aiDerbyScript::OnCollisionStay(const Collision& collision) {
  contacts_.Touch(collision.gameObject, Time::time());
  if (vehicleDestroyed || !FromPlayer(collision)) return;
  // Set on the first step of contact, so an arena exit from now on counts as the player's doing.
  if (!PlayerHitting) {
    PlayerHitting = true;
    CancelInvoke("Cancelscore");
  }
  // Counts down by physics steps. With 0.13 left and steps of 0.02 s, the first leaves 0.11 and
  // waits, the second leaves 0.09 and strikes.
  time -= Time::fixedDeltaTime();
  if (time > kTickAtOrBelow) return;
  time = kTickEvery;
  // The low speed limit lets a steady push do damage that a ram at that speed would not, and a
  // wreck from here also detaches the wheels.
  Strike(collision, kTouchingSpeed, kTickWreckPushY, true);
}

void aiDerbyScript::OnCollisionExit(const Collision& collision) {
  contacts_.Touch(collision.gameObject, Time::time());
  if (!FromPlayer(collision)) return;
  // The end of contact is delayed and named, so that a new touch by the player can cancel it by
  // that name.
  Invoke([this] { EndContact(); }, CarContacts::kRejoin, "EndContact");
}

void aiDerbyScript::EndContact() {
  // PlayerHitting outlasts the contact by both delays, first kRejoin and then kForgetHitting.
  Invoke([this] { Cancelscore(); }, kForgetHitting, "Cancelscore");
  time = kTickAfterLeaving;
}

void aiDerbyScript::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("collider") || vehicleDestroyed) return;
  // A car that strays out by itself is put back at its waypoint. One with recent player contact is
  // wrecked instead, with no push and its wheels left as they are.
  if (!PlayerHitting)
    Respawn();
  else
    Wreck(0, transform().position(), false, false);
}

void aiDerbyScript::OnTriggerExit(Collider&) {
  if (driver) {
    driver->mode = AIMode::FollowWaypoints;
    driver->maximumSpeed = kLeftTriggerSpeed;
  }
  if (gamescript) gamescript->StartChasing();
}

void aiDerbyScript::Respawn() {
  if (vehicleDestroyed || !driver) return;
  // Without a current waypoint there is nowhere to put the car, so it stays where it is.
  if (Transform* at = driver->currentWaypointTransform())
    LevelCore::PutBack(transform(), body.get(), nullptr, *at);
}

void aiDerbyScript::RemoveCar() {
  Destroy(&gameObject());
}

void aiDerbyScript::Cancelscore() {
  PlayerHitting = false;
}

// Costs twice a normal hit and, unlike a ram, wrecks the car in the same call when health runs
// out. A car already at 0 or below ignores it.
void aiDerbyScript::HitDameRocket() {
  if (Health <= 0) return;
  Health -= 2 * DecreasingValue;
  ShowHealth();
  CarWreck::ShowDamage(Health, Smoke, fireSmoke);
  if (Health <= 0) Wreck(0, transform().position(), true, false);
}

void aiDerbyScript::Wreck(float pushY, Vector3 point, bool looseWheels, bool detachWheels) {
  // Set before anything else, so later collision and trigger handlers see a wreck and do no more
  // damage.
  vehicleDestroyed = true;
  CarWreck::How how;
  // A pushY of 0 means no throw at all: how.push stays unset, and the forward part is not applied
  // either.
  if (pushY > 0) how.push = Vector3{0, pushY, kWreckPushZ};
  how.point = point;
  how.looseWheels = looseWheels;
  how.detachWheels = detachWheels;
  CarWreck::Wreck({gameObject(), carController.get(), body.get(), wheelModels, Smoke, SmokeBlast},
                  how);
  // The arena hears of the loss now, while the object itself remains for kRemoveDelay.
  ReportWreck();
  Invoke([this] { RemoveCar(); }, kRemoveDelay);
}

void aiDerbyScript::ReportWreck() {
  if (gamescript) gamescript->RemoveCar(&gameObject());
}

namespace {
[[maybe_unused]] const auto kReflect = [] {
  Reflect<aiDerbyScript> table("aiDerbyScript");
  return aiDerbyScript::Describe(table);
}();
}  // namespace

}  // namespace tv
