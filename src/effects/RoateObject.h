#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Spins an object about its own -z (clockwise seen from the front).
class RoateObject : public Behaviour {
 public:
  int RotationSpeed = 10;  // degrees per second of game time

  void Update() override;
};

}  // namespace tv
