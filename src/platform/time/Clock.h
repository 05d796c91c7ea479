#pragma once

#include <cstdint>

namespace tv {

// The engine's two clocks. Game time is scaled and stops at time scale 0; real time always runs.
// All values are in seconds.
struct Clock {
  static constexpr double kFixedDeltaTime = 0.02;  // one physics tick

  double time = 0;                // game time since launch
  double realtimeSinceStartup = 0;
  double deltaTime = 0;           // game time of this frame (the tick length inside a physics step)
  double unscaledDeltaTime = 0;   // real time of this frame
  double timeScale = 1;
  int64_t frameCount = 0;
  double fixedAccumulator = 0;    // game time not yet consumed by physics ticks
  bool inFixedStep = false;
};

}  // namespace tv
