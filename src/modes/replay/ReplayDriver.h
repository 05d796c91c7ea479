#pragma once

#include <memory>
#include <vector>

#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarDriver.h"

namespace tv {

// Drives the player's car with the controls of a recorded run, one recorded tick per physics
// tick, over every other driver. Past the last recorded tick it lets go of the pedals.
class ReplayDriver : public CarDriver {
 public:
  std::shared_ptr<const std::vector<CarControls>> ticks;
  int next = 0;  // the recorded tick the next physics tick plays

  int priority() const override { return 100; }
  void Drive(CarController& car, float dt) override;
};

}  // namespace tv
