#pragma once

#include <cstdint>

namespace tv {

// The engine's two clocks. Game time is scaled and stops at time scale 0; real time always runs.
// All values are in seconds.
struct Clock {
  static constexpr double kFixedDeltaTime = 0.02;  // one physics tick

  double time = 0;  // game time since launch
  double realtimeSinceStartup = 0;
  double deltaTime = 0;          // game time of this frame (the tick length inside a physics step)
  double unscaledDeltaTime = 0;  // real time of this frame
  double timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;

  // Both clocks count whole nanoseconds underneath, so fifty 0.02 s frames make exactly one
  // second and whole-second readings never fall short.
  int64_t timeNs = 0;
  int64_t realtimeNs = 0;
  int64_t fixedAccumulatorNs = 0;  // game time not yet consumed by physics ticks
  static constexpr int64_t kFixedDeltaNs = 20'000'000;
};

}  // namespace tv
