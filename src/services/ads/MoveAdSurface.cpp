/*
 * Turns the board about the vertical axis on each update. Start caches both transforms, so the
 * board follows the camera that was main at that moment, and Update does nothing while either is
 * unset.
 */
#include "services/ads/MoveAdSurface.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

namespace tv {

void MoveAdSurface::Start() {
  m_Transform = &transform();
  if (Camera* main = Camera::main()) {
    camera_Transform = &main->transform();
    camera = true;
  }
}

void MoveAdSurface::Update() {
  if (!camera || !camera_Transform || !m_Transform) return;
  Vector3 board = m_Transform->position();
  Vector3 eye = camera_Transform->position();
  // Dropping both heights keeps the direction level: a board at (3, 2, 4) and an eye at (0, 5, 0)
  // give (3, 0, 4), normalized to (0.6, 0, 0.8).
  board.y = eye.y = 0;
  Vector3 away = board - eye;
  // Straight above or below the board the facing is left as it was.
  if (away.magnitude() < 1e-4f) return;
  dir = away.normalized();
  m_Transform->SetRotation(Quaternion::LookRotation(dir));
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<MoveAdSurface>("MoveAdSurface")
        .Field("m_Transform", &MoveAdSurface::m_Transform)
        .Field("camera_Transform", &MoveAdSurface::camera_Transform)
        .Field("camera", &MoveAdSurface::camera)
        .Field("dir", &MoveAdSurface::dir);
}  // namespace

}  // namespace tv
