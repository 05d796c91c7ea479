/*
 * Turns pointer movement or elapsed time into a yaw angle each frame, then places the camera on a
 * circle around the target and aims it. The previous frame's pointer position and drag state are
 * kept, so yaw moves by differences.
 */
#include "frontend/menu/RotateCamera.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace tv {

void RotateCamera::LateUpdate() {
  const Pointer& pointer = Input::pointer();
  // Decided on the press alone, so a drag begun on the car keeps turning the view when it crosses
  // a button.
  if (pointer.down) pressOnWorld_ = !Canvas::PointerOverUi();
  bool drag = EnableTouch && pointer.held && pressOnWorld_;
  // The first frame of a drag adds nothing, so a finger landing far from the last one does not
  // jerk the view. After that, 100 pixels at 0.3 turn it 30 degrees.
  if (drag && dragging_) {
    yaw += (pointer.x - lastX_) * dragSpeed;
  } else if (!drag) {
    yaw += idleSpeed * static_cast<float>(Time::deltaTime());
  }
  dragging_ = drag;
  lastX_ = pointer.x;
  yaw = std::fmod(yaw, 360.0f);
  if (!target) return;

  // With yaw 0 and the default sizes, the eye sits 6 behind and 1.8 above the target, looking at a
  // point 0.5 above it.
  Vector3 centre = target->position();
  Vector3 eye =
      centre + Quaternion::Euler(0, yaw, 0) * Vector3{0, 0, -distance} + Vector3{0, height, 0};
  transform().SetPosition(eye);
  transform().SetRotation(
      Quaternion::LookRotation(centre + Vector3{0, aimHeight, 0} - eye, Vector3::up()));
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<RotateCamera>("RotateCamera")
                                           .Field("target", &RotateCamera::target)
                                           .Field("distance", &RotateCamera::distance)
                                           .Field("height", &RotateCamera::height)
                                           .Field("aimHeight", &RotateCamera::aimHeight)
                                           .Field("dragSpeed", &RotateCamera::dragSpeed)
                                           .Field("idleSpeed", &RotateCamera::idleSpeed)
                                           .Field("yaw", &RotateCamera::yaw)
                                           .Field("EnableTouch", &RotateCamera::EnableTouch);
}  // namespace

}  // namespace tv
