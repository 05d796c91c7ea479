#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Marks where a wheel touches the car: the suspension mount at this object's position. Size and
// springs come from the car's tuning. Deactivating the object takes the wheel off the car.
class WheelCollider : public Behaviour {
 public:
  bool steers = false;  // a front wheel
};

}  // namespace tv
