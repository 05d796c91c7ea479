/*
 * Picks what the player's car should chase on a given frame, hands it to the driving plan and
 * fires a rocket when one is due. The choice is the closest opponent, replaced by a health pickup
 * when the car is weak. The last choice is kept between frames, so the plan is engaged again only
 * when the choice changes.
 */
#include "modes/derby/DerbyAutopilot.h"

#include "modes/derby/DerbyArena.h"
#include "modes/derby/PlayerDerbyScript.h"
#include "platform/time/Time.h"
#include "platform/vehicle/AutopilotPlan.h"

namespace tv {

namespace {

// An empty or all-null list gives null; at equal distances the earlier car in the list stays.
Transform* Nearest(const std::vector<Ref<GameObject>>& cars, Vector3 from) {
  Transform* nearest = nullptr;
  float best = 0;
  for (const auto& car : cars) {
    if (!car) continue;
    float d = Vector3::Distance(car->transform().position(), from);
    if (!nearest || d < best) {
      nearest = &car->transform();
      best = d;
    }
  }
  return nearest;
}

}  // namespace

void DerbyAutopilot::Drive(DerbyArena& arena) {
  AutopilotPlan* plan = plan_.get();
  GameObject* car = arena.Player.get();
  if (!plan || !plan->engaged() || !car || arena.GameFinished) return;
  Transform* aim = Nearest(arena.AICar, car->transform().position());
  auto* self = car->GetComponent<PlayerDerbyScript>();
  if (self && self->Health <= kLowHealth)
    if (GameObject* pickup = GameObject::FindWithTag("life")) aim = &pickup->transform();
  if (aim != target_.get()) {
    target_ = aim;
    plan->chase = aim;
    plan->Engage(true);
  }
  double now = Time::time();
  if (arena.startGame && arena.numberRocket > 0 && arena.GetCarAITarget() && now >= nextRocket_) {
    // A shot at 10.5 s of game time blocks the next one until 12.5 s.
    nextRocket_ = now + kRocketEvery;
    arena.ClickButtonRocket();
  }
}

}  // namespace tv
