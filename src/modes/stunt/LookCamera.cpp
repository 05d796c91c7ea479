/*
 * Turns the camera with the mouse while the free-look key is held, and lifts it high above while
 * another key is held. Update compares the pointer with the position saved on the frame before, so
 * it saves that position every frame, looking or not.
 */
#include "modes/stunt/LookCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
// Mouse movement in pixels to the axis units the sensitivities are tuned for.
constexpr float kAxisPerPixel = 0.1f;
constexpr float kHighAbove = 3500;  // m
}  // namespace

void LookCamera::Start() {
  // Or-ing keeps the constraints already set and stops physics from turning the camera.
  if (auto* body = gameObject().GetComponent<Rigidbody>())
    body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezeRotation);
}

void LookCamera::Update() {
  const Pointer& pointer = Input::pointer();
  if (Input::GetKey(Key::FreeLook)) {
    if (looking_) {
      // Screen rows grow downward; moving the mouse up looks up.
      float up = (lastY_ - pointer.y) * kAxisPerPixel;
      // Moving 20 pixels at sensitivity 5 turns the view 20 * 0.1 * 5 = 10 degrees.
      float across = (pointer.x - lastX_) * kAxisPerPixel;
      // Pitch accumulates in rotY and stops short of 90, so the view cannot tip over.
      rotY = std::clamp(rotY + up * mouseSensitivityY, -89.5f, 89.5f);
      float yaw = transform().localRotation.eulerAngles().y + across * mouseSensitivityX;
      // A positive x angle looks down, hence the minus sign.
      transform().localRotation = Quaternion::Euler(-rotY, yaw, 0);
    }
    // The first frame of a hold only sets this; turning begins on the next.
    looking_ = true;
  } else {
    looking_ = false;
  }
  lastX_ = pointer.x;
  lastY_ = pointer.y;
  if (Input::GetKey(Key::ViewFromAbove)) transform().localPosition = {0, kHighAbove, 0};
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<LookCamera>("LookCamera")
        .Field("mouseSensitivityX", &LookCamera::mouseSensitivityX)
        .Field("mouseSensitivityY", &LookCamera::mouseSensitivityY)
        .Field("rotY", &LookCamera::rotY);
}  // namespace

}  // namespace tv
