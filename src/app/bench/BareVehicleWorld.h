#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarTuning.h"

namespace tv {

// Static boxes and cars stepped by bare Bullet calls: no scene objects, no behaviours, no
// contact delivery. The game's physics is measured against it; its cars use the same vehicle
// model as the game's.
class BareVehicleWorld {
 public:
  BareVehicleWorld();
  ~BareVehicleWorld();
  BareVehicleWorld(const BareVehicleWorld&) = delete;
  BareVehicleWorld& operator=(const BareVehicleWorld&) = delete;

  void AddStaticBox(Vector3 center, Quaternion rotation, Vector3 size);

  struct Box {
    Vector3 center;  // in the car's frame
    Quaternion rotation;
    Vector3 size;
  };
  struct CarSpec {
    Vector3 position;
    Quaternion rotation;
    CarTuning tuning;
    Vector3 centerOfMass;  // in the car's frame
    std::vector<Box> body;
    std::vector<std::pair<Vector3, bool>> wheels;  // mount in the car's frame; steers
  };
  int AddCar(const CarSpec& spec);

  // What the car does from the next step on.
  void Drive(int car, const CarControls& controls);
  void Step(float dt);

  Vector3 position(int car) const;
  Quaternion rotation(int car) const;
  float forwardKmh(int car) const;
  int carCount() const;

 private:
  struct Bullet;
  std::unique_ptr<Bullet> bt_;
};

}  // namespace tv
