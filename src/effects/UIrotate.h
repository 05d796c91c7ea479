#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Spins a UI element about its own +z (anticlockwise on screen) while `rotate` is on.
class UIrotate : public Behaviour {
 public:
  float RotationSpeed = 120;  // degrees per second of game time
  bool rotate = true;

  void Update() override;
};

}  // namespace tv
