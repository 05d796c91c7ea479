#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

// One stunt level's scene data; the level controller activates the chosen level's record.
class LevelDataScript : public Behaviour {
 public:
  Ref<Transform> finishCameraTargetPosition;  // camera pose once the level is finished
  Ref<Transform> checkpoints;                 // its children, in order, are the respawn points
  Ref<Transform> spawnPoint;
  Ref<Transform> CameraPosition;    // mount of the intro camera and its path follower
  Ref<Transform> posCameraEndGame;  // what the end-of-level camera looks at
  float LevelTimer = 120;           // seconds
};

}  // namespace tv
