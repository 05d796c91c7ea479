#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarTuning.h"

namespace tv {

class CarDriver;
class Rigidbody;
class Transform;

// A car on the road: four wheels on suspension springs under the body's rigid body (Bullet's
// raycast vehicle). Its driver fills `controls` each physics tick; with `canControl` off the car
// takes no input and holds its brakes. Disabling the controller leaves a wheel-less body.
class CarController : public Behaviour {
 public:
  CarController();
  ~CarController() override;

  std::shared_ptr<CarTuning> tuning;
  // Front left, front right, rear left, rear right.
  std::vector<Ref<GameObject>> wheelColliders;
  std::vector<Ref<Transform>> wheelModels;
  bool canControl = true;
  CarControls controls;

  float speed() const;         // km/h, however it moves
  float forwardSpeed() const;  // km/h along its nose; negative backwards
  int direction() const { return controls.reverse ? -1 : 1; }  // the gear: 1 forward, -1 reverse
  float steerAngle() const { return steerAngle_; }             // degrees, front wheels
  int groundedWheels() const;
  const CarTuning& tune() const;

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Vehicle;
  void EnsureVehicle();
  void Apply(float dt);

  std::unique_ptr<Vehicle> vehicle_;
  Rigidbody* body_ = nullptr;
  float steerAngle_ = 0;
  std::array<float, 4> spin_{};  // degrees each wheel model has rolled
  std::vector<Ref<CarDriver>> drivers_;
  size_t driversSeen_ = 0;
};

}  // namespace tv
