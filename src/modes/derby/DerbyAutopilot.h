#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

class AutopilotPlan;
class DerbyArena;

// What the autopilot does in a derby arena (bots, tests, demos): it drives the player's car at
// the nearest opponent still in play, and turns to the next one when that one is gone.
class DerbyAutopilot : public Behaviour {
 public:
  Ref<AutopilotPlan> plan;
  Ref<DerbyArena> arena;  // the first in the scene unless set

  void Start() override;
  void Update() override;

 private:
  Transform* Nearest() const;
};

}  // namespace tv
