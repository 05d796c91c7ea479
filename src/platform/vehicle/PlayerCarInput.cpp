#include "platform/vehicle/PlayerCarInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace tv {

namespace {
// Below this the brake pedal means reverse, and gas while rolling back means brake.
constexpr float kStoppedSpeed = 3;  // km/h
}  // namespace

void PlayerCarInput::Drive(CarController& car, float /*dt*/) {
  float steer = 0;
  if (VehicleSettings::useAccelerometer()) {
    steer = Input::GetAxis(Axis::Tilt);
  } else {
    steer = (Input::GetKey(Key::Right) ? 1.0f : 0.0f) - (Input::GetKey(Key::Left) ? 1.0f : 0.0f);
    // The on-screen wheel and a gamepad stick both write the steering axis.
    float axis = Input::GetAxis(Axis::Steer);
    if (std::fabs(axis) > std::fabs(steer)) steer = axis;
  }
  float gas = std::max(Input::GetKey(Key::Gas) ? 1.0f : 0.0f, Input::GetAxis(Axis::Throttle));
  float brake = std::max(Input::GetKey(Key::Brake) ? 1.0f : 0.0f, Input::GetAxis(Axis::Brake));

  float forward = car.forwardSpeed();
  CarControls c;
  c.steer = std::clamp(steer, -1.0f, 1.0f);
  if (brake > 0 && forward > kStoppedSpeed) {
    c.brake = brake;
  } else if (brake > 0) {
    c.reverse = true;
    c.throttle = brake;
  } else if (gas > 0 && forward < -kStoppedSpeed) {
    c.brake = gas;
  } else {
    c.throttle = gas;
  }
  car.controls = c;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<PlayerCarInput>("PlayerCarInput");
}  // namespace

}  // namespace tv
