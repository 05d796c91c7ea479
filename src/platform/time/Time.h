#pragma once

namespace tv {

// The running game's clocks, read the way behaviours expect them.
struct Time {
  static double time();
  static double realtimeSinceStartup();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
};

}  // namespace tv
