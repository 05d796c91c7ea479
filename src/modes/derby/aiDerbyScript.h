#pragma once

#include <vector>

#include "modes/derby/CarContacts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Image.h"

namespace tv {

class AIDriver;
class CarController;
class DerbyArena;
class Rigidbody;
struct Collision;

// An opponent's side of the derby: what the player's car and the rockets do to it (health,
// smoke, fire, the wreck with its pushes and loose wheels), when it goes back to its route and
// when it hands the chase on. The driving is its AI driver's. A wreck is reported to the arena
// once; the car is removed `kRemoveDelay` s later.
//
// Hooks for a variant (the online match's opponents):
//  - Rammed(collision), NamedRamsOnly(): which collisions count as rams.
//  - HitDameRocket(): a rocket's hit (2 x `DecreasingValue`, then the wreck check).
//  - ReportWreck(): tells the arena (the base calls `DerbyArena::RemoveCar`).
class aiDerbyScript : public Behaviour {
 public:
  static constexpr float kRemoveDelay = 5;  // s from the wreck to the car's removal
  static constexpr float kHitSpeed = 6;     // m/s a ram must beat to do damage
  static constexpr float kTickEvery = 3;    // s between damage ticks while pushed
  static constexpr float kTickAfterLeaving = 5;
  static constexpr float kForgetHitting = 3;  // s after contact until PlayerHitting clears
  static constexpr float kLeftTriggerSpeed = 20;

  int Health = 100;
  int DecreasingValue = 10;
  Ref<Image> healthImage;
  bool vehicleDestroyed = false;
  Ref<GameObject> Smoke, fireSmoke, SmokeBlast;
  std::vector<Ref<Transform>> wheelModels;
  float time = 3;  // s to the next damage tick while pushed
  bool PlayerHitting = false;
  Ref<DerbyArena> gamescript;
  Ref<AIDriver> driver;
  Ref<CarController> carController;
  Ref<Rigidbody> body;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Respawn();
  void RemoveCar();
  void Cancelscore();
  virtual void HitDameRocket();

  // Adds this class's fields and operations to its own or a variant's reflection table.
  template <class T>
  static Reflect<T>& Describe(Reflect<T>& table);

 protected:
  // Which contacts that begin are rams this car reacts to (the base: the player's car, while
  // this car is in play and the level on), and whether the other collider must be one of the
  // player's, named for it.
  virtual bool Rammed(const Collision& collision) const;
  virtual bool NamedRamsOnly() const { return true; }
  virtual void ReportWreck();
  // The wreck: `push` y (none when 0) at `point`, loose and perhaps detached wheels.
  void Wreck(float pushY, Vector3 point, bool looseWheels, bool detachWheels);
  void TakeHit(Vector3 point);  // DecreasingValue off, thrown up and forward, bar updated
  void Strike(const Collision& collision, float minSpeed, float wreckPushY, bool detachWheels);

  void ShowHealth();  // the floating bar's fill
  bool gameFinished() const;
  void EndContact();  // the player's car has really left: see CarContacts

  CarContacts contacts_;
};

template <class T>
Reflect<T>& aiDerbyScript::Describe(Reflect<T>& table) {
  using A = aiDerbyScript;
  return table.Field("Health", &A::Health)
      .Field("DecreasingValue", &A::DecreasingValue)
      .Field("healthImage", &A::healthImage)
      .Field("vehicleDestroyed", &A::vehicleDestroyed)
      .Field("Smoke", &A::Smoke)
      .Field("fireSmoke", &A::fireSmoke)
      .Field("SmokeBlast", &A::SmokeBlast)
      .Field("wheelModels", &A::wheelModels)
      .Field("time", &A::time)
      .Field("PlayerHitting", &A::PlayerHitting)
      .Field("gamescript", &A::gamescript)
      .Field("driver", &A::driver)
      .Field("carController", &A::carController)
      .Field("body", &A::body)
      .Op("Respawn", &A::Respawn)
      .Op("RemoveCar", &A::RemoveCar)
      .Op("Cancelscore", &A::Cancelscore)
      .Op("HitDameRocket", &A::HitDameRocket);
}

}  // namespace tv
