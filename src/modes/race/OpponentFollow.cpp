/*
 * Keeps this trigger on top of one opponent and swaps the shader of that car's materials while the
 * player overlaps it. Start delays FindTarget, which picks the car and takes its materials; until
 * then Update and the trigger handlers do nothing. overlapping_ counts the player's colliders
 * inside, and Paint runs only as it leaves or returns to 0.
 */
#include "modes/race/OpponentFollow.h"

#include "modes/race/AiData.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/AIDriver.h"

namespace tv {

namespace {

constexpr double kFindDelay = 3;  // s: the opponents are on the grid by then

bool IsPlayer(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  return (body ? body->gameObject() : other.gameObject()).CompareTag("Player");
}

}  // namespace

void OpponentFollow::Start() {
  Invoke([this] { FindTarget(); }, kFindDelay);
}

void OpponentFollow::FindTarget() {
  // The predicate admits only AIDriver objects, so the static_cast holds; a driver without AiData
  // leaves target null.
  auto* driver = static_cast<AIDriver*>(Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AIDriver*>(&b) != nullptr; }));
  target = driver ? driver->gameObject().GetComponent<AiData>() : nullptr;
  if (target) opponentMaterial = target->carMaterials;
}

void OpponentFollow::Update() {
  if (!target) return;
  transform().SetPosition(target->transform().position());
  transform().SetRotation(target->transform().rotation());
}

// The materials are shared and outlive the scene: leaving mid-overlap must not leave them clear.
void OpponentFollow::OnDisable() {
  if (overlapping_ == 0) return;
  overlapping_ = 0;
  Paint("Reflective/Bumped Specular");
}

void OpponentFollow::OnTriggerEnter(Collider& other) {
  if (!target || !IsPlayer(other)) return;
  // With two player colliders, the first entry takes 0 to 1 and paints, the second only counts;
  // the exits go 2, 1, 0 and the last paints back.
  if (overlapping_++ == 0) Paint("Transparent/Bumped Specular");
}

void OpponentFollow::OnTriggerExit(Collider& other) {
  // The 0 test drops the exit of a collider that entered before target was found; counting it
  // would give -1.
  if (!target || !IsPlayer(other) || overlapping_ == 0) return;
  if (--overlapping_ == 0) Paint("Reflective/Bumped Specular");
}

void OpponentFollow::Paint(const char* shader) {
  for (auto& material : opponentMaterial)
    if (material) material->SetShader(shader);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<OpponentFollow>("OpponentFollow")
        .Field("target", &OpponentFollow::target)
        .Field("opponentMaterial", &OpponentFollow::opponentMaterial)
        .Op("FindTarget", &OpponentFollow::FindTarget);
}  // namespace

}  // namespace tv
