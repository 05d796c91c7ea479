#pragma once

#include <optional>
#include <vector>

#include "modes/derby/CarContacts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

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

  // Adds this class's fields and operations to its own or a variant's reflection table.
  template <class T>
  static Reflect<T>& Describe(Reflect<T>& table);

 protected:
  virtual void TakeDamage(Vector3 point);
  virtual void Wrecked();
  // The wreck: thrown by `push` at `point` when given, loose wheels, the car removed
  // `kRemoveDelay` s later, then Wrecked().
  void Wreck(std::optional<Vector3> push, Vector3 point);

 private:
  void TakeHealth(GameObject& pickup);

  CarContacts contacts_;
};

template <class T>
Reflect<T>& PlayerDerbyScript::Describe(Reflect<T>& table) {
  using P = PlayerDerbyScript;
  return table.Field("Health", &P::Health)
      .Field("vehicleDestroyed", &P::vehicleDestroyed)
      .Field("Smoke", &P::Smoke)
      .Field("fireSmoke", &P::fireSmoke)
      .Field("SmokeBlast", &P::SmokeBlast)
      .Field("wheelModels", &P::wheelModels)
      .Field("managerScript", &P::managerScript)
      .Field("carController", &P::carController)
      .Field("body", &P::body)
      .Op("RemoveCar", &P::RemoveCar)
      .Op("PaintBar", &P::PaintBar);
}

}  // namespace tv
