#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace tv {

// Turns coins and pickups about the world's up axis, 100 degrees per second of game time, from
// the angles they had at start.
class Rotate : public Behaviour {
 public:
  static constexpr float kSpeed = 100;  // degrees per second
  Vector3 angle;                        // Euler angles being driven, degrees

  void Start() override;
  void Update() override;
};

}  // namespace tv
