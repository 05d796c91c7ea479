/*
 * Adds the online match's rules to a derby opponent: trigger zones that wreck it, heal it or touch
 * pickups, and a repeating health loss outside the safe zone. Leaving the zone sets
 * checkMinusBlood and starts the MinusBlood loop; entering it again clears the flag and stops the
 * loop. Each loss runs through HitDameBoxWarning and CheckExplodeCarAI to the base's Wreck, and
 * ReportWreck passes the car's id and name to the match.
 */
#include "modes/online/AIDerbyOnlineScript.h"

#include <algorithm>

#include "modes/derby/BulletDerby.h"
#include "modes/derby/CarWreck.h"
#include "modes/derby/CoinDerby.h"
#include "modes/online/DerbyModeOnlineManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

namespace tv {

namespace {

constexpr int kPickupHealth = 40, kFullHealth = 100;
const std::string kSafeZone = "WallDestroy";

}  // namespace

// Null when gamescript is empty or holds another kind of arena, so callers test the result.
DerbyModeOnlineManager* AIDerbyOnlineScript::match() const {
  return dynamic_cast<DerbyModeOnlineManager*>(gamescript.get());
}

// Rammed by the player while the match is on, or by another opponent at any time (a wrecked car
// too: its wreck runs again and the match counts it once).
bool AIDerbyOnlineScript::Rammed(const Collision& collision) const {
  GameObject* other = collision.gameObject;
  return aiDerbyScript::Rammed(collision) ||
         (other && (other->CompareTag("opponent") || other->CompareTag("opponent3")));
}

void AIDerbyOnlineScript::OnTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.CompareTag("collider")) {
    // Shoved out by the player: a wreck, reported again if it already was one.
    if (!PlayerHitting)
      Respawn();
    else
      Wreck(0, transform().position(), false, false);
  }
  if (zone.CompareTag(kSafeZone) && checkMinusBlood) {
    checkMinusBlood = false;
    StopCoroutine(zoneLoop_);
    zoneLoop_ = 0;
  }
  if (zone.CompareTag("life")) TakeHealth(zone);
  if (zone.CompareTag("Coin"))
    if (auto* coin = zone.GetComponent<CoinDerby>()) coin->Reset();
  if (zone.CompareTag("BulletRocket"))
    if (auto* pickup = zone.GetComponent<BulletDerby>()) pickup->Hint();
}

void AIDerbyOnlineScript::TakeHealth(GameObject& pickup) {
  pickup.SetActive(false);
  if (DerbyModeOnlineManager* manager = DerbyModeOnlineManager::instance.get())
    manager->startSpawnHealthObj();
  // Capped at full health: 30 becomes 70, while 85 would reach 125 and stays at 100.
  Health = std::min(Health + kPickupHealth, kFullHealth);
  ShowHealth();
  Show(Smoke, false);
  Show(fireSmoke, false);
}

void AIDerbyOnlineScript::OnTriggerExit(Collider& other) {
  aiDerbyScript::OnTriggerExit(other);
  // A further exit while the flag is set returns here, so a second loop is not started beside the
  // first.
  if (!other.gameObject().CompareTag(kSafeZone) || checkMinusBlood) return;
  Debug::Log("Start minus blood");
  // Set before the loop starts: its first hit comes at once and needs it.
  checkMinusBlood = true;
  zoneLoop_ = StartCoroutine(MinusBlood());
}

// Hits first and waits afterwards. With the default values a car at 100 health loses 10 at once
// and 10 every 3 s, so the tenth hit, 27 s after leaving, brings it to 0 and ends the loop.
Co AIDerbyOnlineScript::MinusBlood() {
  for (;;) {
    HitDameBoxWarning();
    if (Health <= 0 || !checkMinusBlood) co_return;
    co_await Wait(timeNextMinusBlood);
  }
}

void AIDerbyOnlineScript::HitDameBoxWarning() {
  DerbyModeOnlineManager* manager = match();
  // Once the match is over the loop may keep ticking, but its hits take nothing.
  if (Health <= 0 || (manager && manager->theMatchIsOver) || !checkMinusBlood) return;
  Health -= kZoneDamage;
  ShowHealth();
  CarWreck::ShowDamage(Health, Smoke, fireSmoke);
  CheckExplodeCarAI();
}

void AIDerbyOnlineScript::CheckExplodeCarAI() {
  if (Health <= 0) Wreck(0, transform().position(), true, false);
}

void AIDerbyOnlineScript::ReportWreck() {
  if (DerbyModeOnlineManager* manager = match())
    manager->RemoveCar(&gameObject(), IDAICar, nameCar);
}

namespace {
[[maybe_unused]] const auto kReflect = [] {
  using A = AIDerbyOnlineScript;
  // Describe takes a non-const reference, so the table has to be a named local and not a
  // temporary.
  Reflect<A> table("AIDerbyOnlineScript");
  return aiDerbyScript::Describe(table)
      .Field("IDAICar", &A::IDAICar)
      .Field("nameCar", &A::nameCar)
      .Field("checkMinusBlood", &A::checkMinusBlood)
      .Field("timeNextMinusBlood", &A::timeNextMinusBlood)
      .Op("MinusBlood", &A::MinusBlood)
      .Op("HitDameBoxWarning", &A::HitDameBoxWarning)
      .Op("CheckExplodeCarAI", &A::CheckExplodeCarAI);
}();
}  // namespace

}  // namespace tv
