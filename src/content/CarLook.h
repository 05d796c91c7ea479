#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

class Material;

// Dresses a car object when it wakes: the body parts of the named look under a child "Look", and
// the look's wheel model (tyre, rim, spokes) on each of its wheel objects "WheelFL", "WheelFR",
// "WheelRL", "WheelRR" (made at the look's positions when the car has none), so the wheels turn and
// steer with the transforms the vehicle code drives.
class CarLook : public Behaviour {
 public:
  std::string look = "Sedan";
  // The paint; none takes the look's own. Shared: a colour change repaints every car using it.
  std::shared_ptr<Material> bodyMaterial;

  void Awake() override;
};

}  // namespace tv
