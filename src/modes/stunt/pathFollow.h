#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

class IngameManager;

// The intro flight over a stunt track: the camera's mount flies from waypoint to waypoint,
// turning smoothly toward each, and ends the intro when it comes back near its restarting
// point.
class pathFollow : public Behaviour {
 public:
  Ref<Transform> PathGroup;
  std::vector<Ref<Transform>> path;  // everything below PathGroup, depth first
  int currentPathObject = 0;
  int RestartingPoint = 0;
  float movingSpeed = 1;  // m/s
  float currentMovingSpeed = 0;
  float damping = 1;
  float DistanceFrompoint = 1;  // m, on the ground plane
  bool LastPoint = false;
  Ref<IngameManager> managerScript;

  void Start() override;
  void Update() override;
};

}  // namespace tv
