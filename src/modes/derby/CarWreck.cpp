/*
 * Applies a derby car's damage look and its final wreck to the objects passed in, keeping no state
 * of its own. A wreck is pushed first, then loses its tags, wheel colliders and control, and only
 * on request do its wheel models become physical bodies.
 */
#include "modes/derby/CarWreck.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace tv {

namespace {

constexpr float kWheelMass = 20;  // kg

void Untag(Transform& t) {
  GameObject& object = t.gameObject();
  if (object.CompareTag("opponent") || object.CompareTag("opponent3") ||
      object.CompareTag("Player"))
    object.tag = "Untagged";
  for (Transform* child : t.children()) Untag(*child);
}

}  // namespace

void CarWreck::ShowDamage(int health, const Ref<GameObject>& smoke, const Ref<GameObject>& fire) {
  if (health > 20 && health <= 40) Show(smoke, true);
  if (health <= 20) {
    Show(smoke, false);
    Show(fire, true);
  }
}

void CarWreck::Push(Rigidbody* body, Vector3 push, Vector3 point) {
  if (body) body->AddForceAtPosition(push, point, ForceMode::VelocityChange);
}

void CarWreck::Wreck(const Parts& car, const How& how) {
  if (how.push) Push(car.body, *how.push, how.point);
  Untag(car.car.transform());
  if (car.controller) {
    for (auto& wheel : car.controller->wheelColliders) Show(wheel, false);
    car.controller->SetEnabled(false);
  }
  Show(car.smoke, false);
  Show(car.blast, true);
  // `detachWheels` has no effect unless `looseWheels` is set too.
  if (!how.looseWheels) return;
  for (const auto& ref : car.wheelModels) {
    Transform* wheel = ref.get();
    if (!wheel) continue;
    GameObject& part = wheel->gameObject();
    // A wheel that already has a body keeps it with its own mass; only a new one gets
    // `kWheelMass`.
    if (!part.GetComponent<Rigidbody>()) part.AddComponent<Rigidbody>()->mass = kWheelMass;
    if (!part.GetComponent<BoxCollider>())
      part.AddComponent<BoxCollider>()->size = {0.3f, 0.7f, 0.7f};
    // The loop walks a list of references, not the car's children, so unparenting a wheel doesn't
    // disturb it.
    if (how.detachWheels) wheel->SetParent(nullptr, true);
  }
}

}  // namespace tv
