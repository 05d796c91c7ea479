#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// A free-look camera for designing levels at a desktop: hold the right mouse button and move
// the mouse to look around; hold U to see the whole level from high above.
class LookCamera : public Behaviour {
 public:
  float mouseSensitivityX = 5;
  float mouseSensitivityY = 5;
  float rotY = 0;  // degrees of pitch, -89.5..89.5

  void Start() override;
  void Update() override;

 private:
  float lastX_ = 0, lastY_ = 0;
  bool looking_ = false;
};

}  // namespace tv
