#pragma once

namespace tv {

// What whoever drives a car (the player's input, the AI driver, the autopilot) asks of it for
// one physics tick. The car only reads it.
struct CarControls {
  float throttle = 0;    // 0..1, in the gear `reverse` selects
  float brake = 0;       // 0..1
  float steer = 0;       // -1 full left .. 1 full right
  bool reverse = false;  // drive backwards
};

}  // namespace tv
