/*
 * Adjusts the shared car camera when the player's car enters the volume. Height and distance have
 * separate switches, so either can change alone.
 */
#include "modes/stunt/CameraAngleChange.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarCamera.h"

namespace tv {

void CameraAngleChange::OnTriggerEnter(Collider& other) {
  // The car's body carries the tag; its colliders sit on child objects.
  Rigidbody* body = other.attachedRigidbody();
  // A collider without a body is judged by its own object's tag.
  GameObject& car = body ? body->gameObject() : other.gameObject();
  CarCamera* camera = CarCamera::instance.get();
  if (!camera || !car.CompareTag("Player")) return;
  // Nothing here restores the old values on leaving, so they last until something else sets them.
  if (changeHeight) camera->height = camAngle;
  if (changeDistance) camera->distance = camDistance;
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<CameraAngleChange>("CameraAngleChange")
        .Field("camDistance", &CameraAngleChange::camDistance)
        .Field("camAngle", &CameraAngleChange::camAngle)
        .Field("changeDistance", &CameraAngleChange::changeDistance)
        .Field("changeHeight", &CameraAngleChange::changeHeight);
}  // namespace

}  // namespace tv
