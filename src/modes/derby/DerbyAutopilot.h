#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tv {

class AutopilotPlan;
class DerbyArena;

// How the player's car drives itself in an arena when a bot or a test turns the autopilot on:
// at the nearest opponent (ramming it and pushing on), to a health pickup when the car is
// down to `kLowHealth`, and firing a rocket every `kRocketEvery` s while it has any.
class DerbyAutopilot {
 public:
  static constexpr int kLowHealth = 50;
  static constexpr float kRocketEvery = 2;  // s of game time

  explicit DerbyAutopilot(AutopilotPlan* plan) : plan_(plan) {}

  // One frame: choose what to drive at, and fire.
  void Drive(DerbyArena& arena);

 private:
  Ref<AutopilotPlan> plan_;
  Ref<Transform> target_;
  double nextRocket_ = 0;
};

}  // namespace tv
