#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// A volume on the track that sets the car camera's height and distance as the player's car
// enters it.
class CameraAngleChange : public Behaviour {
 public:
  float camDistance = 0;
  float camAngle = 0;  // a height, in m
  bool changeDistance = false;
  bool changeHeight = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
