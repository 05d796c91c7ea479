#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace tv {

class BoxCollider;

// The homing rocket the player fires at the weakest opponent: a short move to one side, a climb
// to the arena's climb point above the player's car, then straight at its target (or on along
// its last heading once the target is gone). The first opponent collider its trigger meets is
// hit: the arena's `RocketHit` says what that does.
class Rocket : public Behaviour {
 public:
  static constexpr float kSideTime = 0.2f, kClimbTime = 0.5f;  // s
  static constexpr float kGoneAfter = 1;                       // s from the impact

  Ref<GameObject> explode, rocket;
  Ref<Transform> target;
  float speed = 30;  // m/s
  bool checkMove = false;
  Vector3 posRocketLeft{-1.1f, -0.35f, 0.3f};
  Vector3 posRocketRight{1.1f, -0.35f, 0.3f};
  Ref<BoxCollider> box;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // Sets the rocket off from where it stands at the car `target`: first to the left or the
  // right, in world axes.
  void SetUp(GameObject* target, bool moveLeft);
  void Explode();

 private:
  void Climb();
};

}  // namespace tv
