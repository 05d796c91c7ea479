#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

// The third-person camera behind the player's car: it keeps `distance` behind and `height`
// above its target and swings after it smoothly. Switched off, it leaves the camera where it
// is for others to move (intro flights, finish views).
class CarCamera : public Behaviour {
 public:
  static Ref<CarCamera> instance;  // the latest camera to wake

  Ref<Transform> target;
  float distance = 6;         // m behind the target
  float height = 2;           // m above it
  float heightDamping = 2;    // 1/s, how fast it settles to the height
  float rotationDamping = 3;  // 1/s, how fast it swings behind the target's heading
  float lookHeight = 0.8f;    // m above the target's origin it looks at
  float offsetBack = 0;       // m from the target's origin to where `distance` counts from

  void Awake() override;
  void LateUpdate() override;
  // Puts the camera straight at its resting place behind the target.
  void Snap();
};

}  // namespace tv
