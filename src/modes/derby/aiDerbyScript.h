#pragma once

#include <vector>

#include "modes/derby/CarContacts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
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

 protected:
  virtual void ReportWreck();
  // The wreck: `push` y (none when 0) at `point`, loose and perhaps detached wheels.
  void Wreck(float pushY, Vector3 point, bool looseWheels, bool detachWheels);
  void TakeHit(Vector3 point);  // DecreasingValue off, thrown up and forward, bar updated
  void Strike(const Collision& collision, float minSpeed, float wreckPushY, bool detachWheels);

 private:
  void ShowHealth();
  bool gameFinished() const;
  void EndContact();  // the player's car has really left: see CarContacts

  CarContacts contacts_;
};

}  // namespace tv
