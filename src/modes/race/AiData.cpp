/*
 * Puts a computer-driven car back on its route: Start caches the driver and body, and a trigger
 * tagged "aicollider" calls Respawn, which moves the car to the driver's current waypoint.
 */
#include "modes/race/AiData.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/AIDriver.h"

namespace tv {

void AiData::Start() {
  aiScript = gameObject().GetComponent<AIDriver>();
  RB = gameObject().GetComponent<Rigidbody>();
}

void AiData::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("aicollider")) Respawn();
}

void AiData::Respawn() {
  Transform* at = aiScript ? aiScript->currentWaypointTransform() : nullptr;
  // With no driver or no current waypoint the car stays where it is and keeps its speed.
  if (!at) return;
  // Without this the car would carry its old speed away from the waypoint.
  if (RB) RB->SetVelocity(Vector3::zero());
  transform().SetPosition(at->position());
  transform().SetRotation(at->rotation());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<AiData>("AiData")
                                           .Field("aiScript", &AiData::aiScript)
                                           .Field("RB", &AiData::RB)
                                           .Field("carMaterials", &AiData::carMaterials)
                                           .Op("Respawn", &AiData::Respawn);
}  // namespace

}  // namespace tv
