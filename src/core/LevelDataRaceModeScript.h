#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

// One race level's scene data.
class LevelDataRaceModeScript : public Behaviour {
 public:
  Ref<Transform> finishCameraTargetPosition;
  Ref<Transform> checkpoints;
  Ref<Transform> CameraPosition;
  std::vector<Ref<Transform>> spawnPoint;  // the player's start, then the opponents'
  int totalAICars = 0;
  float LevelTimer = 120;                  // seconds
  std::vector<Ref<GameObject>> waypoints;  // the opponents' route containers
  std::vector<float> opponentSpeeds;       // km/h, each opponent's top speed
};

}  // namespace tv
