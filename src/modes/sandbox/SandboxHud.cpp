/*
 * Shows the car's speed and answers two keys, one switching the camera between two fixed views and
 * one returning the car to its starting pose. Start records that pose once, and ResetCar depends
 * on it later.
 */
#include "modes/sandbox/SandboxHud.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"

namespace tv {

namespace {
struct View {
  float distance, height;
};
// Each view is distance first, then height.
constexpr View kNear{6, 2.5f}, kFar{11, 4.5f};
}  // namespace

void SandboxHud::Start() {
  if (!car) return;
  startPosition_ = car->transform().position();
  startRotation_ = car->transform().rotation();
}

void SandboxHud::Update() {
  if (Input::GetKeyDown(Key::Camera)) ToggleCamera();
  if (Input::GetKeyDown(Key::Reset)) ResetCar();
  // The sign is dropped and the value rounded, so reversing at -42.6 shows "43 km/h".
  if (speedText && car)
    speedText->text = std::to_string(std::lround(std::fabs(car->forwardSpeed()))) + " km/h";
}

void SandboxHud::ToggleCamera() {
  farCamera = !farCamera;
  // The flag has already flipped by now, even when no camera is assigned.
  if (CarCamera* camera = carCamera.get()) {
    View v = farCamera ? kFar : kNear;
    camera->distance = v.distance;
    camera->height = v.height;
  }
}

void SandboxHud::ResetCar() {
  if (!car) return;
  // Without clearing both velocities the car would carry its old motion and spin away from the
  // start.
  if (auto* body = car->gameObject().GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  car->transform().SetPosition(startPosition_);
  car->transform().SetRotation(startRotation_);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<SandboxHud>("SandboxHud")
                                           .Field("car", &SandboxHud::car)
                                           .Field("carCamera", &SandboxHud::carCamera)
                                           .Field("speedText", &SandboxHud::speedText)
                                           .Field("farCamera", &SandboxHud::farCamera)
                                           .Op("ToggleCamera", &SandboxHud::ToggleCamera)
                                           .Op("ResetCar", &SandboxHud::ResetCar);
}  // namespace

}  // namespace tv
