#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace tv {

class CarCamera;
class CarController;

// The test arena's small HUD: the player's speed, the camera toggle (near or far behind the
// car) and the reset that puts the car back on its wheels at the start.
class SandboxHud : public Behaviour {
 public:
  Ref<CarController> car;
  Ref<CarCamera> carCamera;
  Ref<Text> speedText;
  bool farCamera = false;

  void Start() override;
  void Update() override;
  void ToggleCamera();
  void ResetCar();

 private:
  Vector3 startPosition_;
  Quaternion startRotation_;
};

}  // namespace tv
