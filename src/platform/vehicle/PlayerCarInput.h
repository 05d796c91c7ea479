#pragma once

#include "platform/vehicle/CarDriver.h"

namespace tv {

// The player at the wheel: keys, on-screen buttons, a gamepad, the on-screen steering wheel or
// tilting, as the steering switches say. Braking while stopped backs the car up.
class PlayerCarInput : public CarDriver {
 public:
  int priority() const override { return 0; }
  void Drive(CarController& car, float dt) override;
};

}  // namespace tv
