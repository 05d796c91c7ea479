#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

// One derby arena's scene data, for both derby modes.
class LevelDataDerbyModeScript : public Behaviour {
 public:
  std::vector<Ref<Transform>> spawnPoint;
  std::vector<Ref<Transform>> HealthSpawnPoint;  // where health pickups appear
  int totalAICars = 0;
  float LevelTimer = 120;  // seconds
  std::vector<Ref<GameObject>> waypoints;
  int enviornmentno = 0;     // which arena environment to show
  float respawningTime = 0;  // opponent respawn delay, seconds
  int Aispeed = 0;
  int nextwaypoinypassRadius = 5;  // metres
};

}  // namespace tv
