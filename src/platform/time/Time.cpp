/*
 * Static accessors read the current engine's clock on each call and narrow most values to float,
 * and the same accessors are registered for reflection. Nothing is cached here, so a new time
 * scale is visible at once.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
Clock& clock() {
  return Engine::Current().clock();
}

[[maybe_unused]] const auto kReflect =
    Reflect<Time>("Time")
        .StaticProperty("time", &Time::time)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::frameCount);
}  // namespace

double Time::time() {
  return clock().time;
}
double Time::realtimeSinceStartup() {
  return clock().realtimeSinceStartup;
}
float Time::deltaTime() {
  // Code shared by physics and frame updates can use this one call: during a physics step it gives
  // 0.02, otherwise the frame's scaled time.
  return static_cast<float>(clock().inFixedStep ? Clock::kFixedDeltaTime : clock().deltaTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(clock().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(Clock::kFixedDeltaTime);
}
float Time::timeScale() {
  return static_cast<float>(clock().timeScale);
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so game time can't be made to run backwards. The argument order also
  // turns NaN into 0.
  clock().timeScale = std::max(0.0f, scale);
}
long Time::frameCount() {
  return static_cast<long>(clock().frameCount);
}

}  // namespace tv
