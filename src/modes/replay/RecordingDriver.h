#pragma once

#include <memory>
#include <vector>

#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarDriver.h"

namespace tv {

// Sits over whoever really drives the player's car (the player's input, the autopilot): lets
// that driver fill the controls, rounds them to what a recording keeps, and keeps them. The car
// drives with the rounded values, so the run and its replay see the same controls.
class RecordingDriver : public CarDriver {
 public:
  std::shared_ptr<std::vector<CarControls>> ticks = std::make_shared<std::vector<CarControls>>();

  int priority() const override { return 100; }
  void Drive(CarController& car, float dt) override;
};

}  // namespace tv
