#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

// The showroom camera: it circles the car on the stand, slowly by itself, and follows the
// player's drag while touches are enabled. A drag that starts on the UI (the car list, a
// button) is the UI's, not the camera's.
class RotateCamera : public Behaviour {
 public:
  Ref<Transform> target;
  float distance = 6;      // m from the target, on the ground plane
  float height = 1.8f;     // m above the target
  float aimHeight = 0.5f;  // m above the target of the point looked at
  float dragSpeed = 0.3f;  // degrees per window pixel dragged
  float idleSpeed = 8;     // degrees per second while nobody drags
  float yaw = 210;         // degrees around the target, 0 looking along +z
  bool EnableTouch = true;

  void LateUpdate() override;

 private:
  float lastX_ = 0;
  bool dragging_ = false;
  bool pressOnWorld_ = false;
};

}  // namespace tv
