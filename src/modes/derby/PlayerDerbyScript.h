#pragma once

#include <vector>

#include "modes/derby/CarContacts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

class CarController;
class DerbyArena;
class Rigidbody;
struct Collision;

// The player's car in a derby arena: damage from opponents and "destructor" hazards, the
// health bar (the arena's `HealthImage`) with its colour bands, the damage look, the wreck that
// loses the level, the pickups (health, coins, rockets) and the out-of-arena volumes.
//
// Hooks for a variant (the online match's car):
//  - TakeDamage(point): one qualifying hit (the base: 10 off, or the wreck at 0).
//  - Wrecked(): after the wreck (the base: `DerbyArena::MissionFail`).
class PlayerDerbyScript : public Behaviour {
 public:
  static constexpr float kHitSpeed = 2;  // m/s a hit must beat to do damage
  static constexpr int kHitDamage = 10;
  static constexpr int kPickupHealth = 40;
  static constexpr int kFullHealth = 100;
  static constexpr float kRemoveDelay = 10;  // s from the wreck to the car's removal

  int Health = 100;
  bool vehicleDestroyed = false;
  Ref<GameObject> Smoke, fireSmoke, SmokeBlast;
  std::vector<Ref<Transform>> wheelModels;
  Ref<DerbyArena> managerScript;
  Ref<CarController> carController;
  Ref<Rigidbody> body;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void RemoveCar();

  // The bar's fill and (where the arena bands it) colour for `Health`.
  void PaintBar();

 protected:
  virtual void TakeDamage(Vector3 point);
  virtual void Wrecked();

 private:
  void TakeHealth(GameObject& pickup);

  CarContacts contacts_;
};

}  // namespace tv
