/*
 * Turns the physics events of the player's car into health changes, pickups and the end of the
 * level. Collisions pass a filter for new contact, speed and tag before they cost health; triggers
 * handle pickups and the arena's edge. Health drives both the bar and the smoke, and a hit taken
 * with none left leads to the wreck, which tells the arena the mission failed. Start must have
 * found the arena first, since the bar and these reports go through it.
 */
#include "modes/derby/PlayerDerbyScript.h"

#include <algorithm>
#include <string>

#include "core/SoundManager.h"
#include "modes/core/UIGamePlay.h"
#include "modes/derby/BulletDerby.h"
#include "modes/derby/CarWreck.h"
#include "modes/derby/CoinDerby.h"
#include "modes/derby/DerbyArena.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/vehicle/CarController.h"

namespace tv {

namespace {

const Color kGreen{0, 1, 0, 1};
const Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
const Color kRed{1, 0, 0, 1};
constexpr float kWreckPushY = 3, kWreckPushZ = 3;

// Each limit belongs to the lower band: 60 is yellow and 40 is red.
Color Band(int health) {
  if (health > 60) return kGreen;
  if (health > 40) return kYellow;
  return kRed;
}

}  // namespace

void PlayerDerbyScript::Start() {
  managerScript = DerbyArena::InScene();
  carController = gameObject().GetComponent<CarController>();
  body = gameObject().GetComponent<Rigidbody>();
  if (carController) wheelModels = carController->wheelModels;
}

void PlayerDerbyScript::PaintBar() {
  Image* bar = managerScript ? managerScript->HealthImage.get() : nullptr;
  if (!bar) return;
  // The fill is a fraction of 1, so a Health of 70 gives 0.7.
  bar->fillAmount = static_cast<float>(Health) / 100;
  if (!managerScript->BandedHealthBar()) return;
  Color band = Band(Health);
  // Green is only painted back by a pickup: a hit above 60 leaves the colour as it is.
  if (band != kGreen && bar->color != band) bar->color = band;
}

void PlayerDerbyScript::OnTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.CompareTag("collider") && managerScript) managerScript->playerHit();
  if (zone.CompareTag("life")) TakeHealth(zone);
  if (zone.CompareTag("Coin")) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->CallSourceCoin();
    if (auto* coin = zone.GetComponent<CoinDerby>()) coin->Reset();
    UIGamePlay::Instance()->EarnCoinGameplay();
  }
  if (zone.CompareTag("BulletRocket")) {
    if (auto* pickup = zone.GetComponent<BulletDerby>()) pickup->Hint();
    if (managerScript) managerScript->EarnRocket();
  }
}

void PlayerDerbyScript::TakeHealth(GameObject& pickup) {
  pickup.SetActive(false);
  if (managerScript) managerScript->startSpawnHealthObj();
  // The cap matters above 60: 70 becomes 100, not 110.
  Health = std::min(Health + kPickupHealth, kFullHealth);
  if (Image* bar = managerScript ? managerScript->HealthImage.get() : nullptr) {
    bar->fillAmount = static_cast<float>(Health) / 100;
    if (managerScript->BandedHealthBar()) bar->color = Band(Health);
  }
  // Smoke and fire exclude each other, and above 40 both go off. A pickup at 0 gives 40, which
  // still smokes; one at 10 gives 50, which clears the look.
  bool smoking = Health >= 21 && Health <= 40;
  Show(Smoke, smoking);
  Show(fireSmoke, !smoking && Health <= 20);
}

void PlayerDerbyScript::OnCollisionEnter(const Collision& collision) {
  // Only a contact that Begin accepts as new can do damage; the stay and exit handlers keep
  // passing it the time of the latest touch.
  if (!collision.collider || !contacts_.Begin(collision.gameObject, Time::time())) return;
  GameObject& hit = collision.collider->gameObject();
  bool fast = collision.relativeVelocity.magnitude() > kHitSpeed;
  // A collision may list no contact points; the car's own position then stands in as the point of
  // the blow.
  Vector3 point =
      collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  // Both the tag and the object's name must say opponent, while a destructor needs only its tag.
  if (fast && hit.CompareTag("opponent") && hit.name.find("opponent") != std::string::npos)
    TakeDamage(point);
  if (fast && hit.CompareTag("destructor")) TakeDamage(point);
}

void PlayerDerbyScript::OnCollisionStay(const Collision& collision) {
  contacts_.Touch(collision.gameObject, Time::time());
}

void PlayerDerbyScript::OnCollisionExit(const Collision& collision) {
  contacts_.Touch(collision.gameObject, Time::time());
}

// Health is tested before the hit is taken off, so the blow that empties it does not wreck the
// car. From 100, ten hits bring it to 0 and the eleventh wrecks it.
void PlayerDerbyScript::TakeDamage(Vector3 point) {
  if (Health >= 1) {
    if (managerScript) managerScript->showCarckPanel();
    Health -= kHitDamage;
    PaintBar();
    if (Health <= 40) CarWreck::ShowDamage(Health, Smoke, fireSmoke);
    return;
  }
  // Keeps later hits from wrecking the car twice, which would queue a second removal and report
  // the loss again.
  if (vehicleDestroyed) return;
  Wreck(Vector3{0, kWreckPushY, kWreckPushZ}, point);
}

void PlayerDerbyScript::Wreck(std::optional<Vector3> push, Vector3 point) {
  vehicleDestroyed = true;
  CarWreck::How how;
  how.push = push;
  how.point = point;
  how.looseWheels = true;
  CarWreck::Wreck({gameObject(), carController.get(), body.get(), wheelModels, Smoke, SmokeBlast},
                  how);
  // The removal is only queued here, so Wrecked runs at once, while the car object still exists.
  Invoke([this] { RemoveCar(); }, kRemoveDelay);
  Wrecked();
}

void PlayerDerbyScript::Wrecked() {
  if (managerScript) managerScript->MissionFail();
}

void PlayerDerbyScript::RemoveCar() {
  Destroy(&gameObject());
}

namespace {
[[maybe_unused]] const auto kReflect = [] {
  Reflect<PlayerDerbyScript> table("PlayerDerbyScript");
  return PlayerDerbyScript::Describe(table);
}();
}  // namespace

}  // namespace tv
