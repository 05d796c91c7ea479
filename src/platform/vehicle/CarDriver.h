#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

class CarController;

// Whoever drives the car on the same object. Each physics tick the car asks the enabled driver
// with the highest priority to fill in its controls; swapping who drives is enabling another.
class CarDriver : public Behaviour {
 public:
  virtual int priority() const = 0;
  // `dt` is the tick in seconds; write car.controls.
  virtual void Drive(CarController& car, float dt) = 0;
};

}  // namespace tv
