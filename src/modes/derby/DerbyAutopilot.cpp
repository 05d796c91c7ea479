#include "modes/derby/DerbyAutopilot.h"

#include <limits>

#include "modes/derby/DerbyArena.h"
#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/AutopilotPlan.h"

namespace tv {

void DerbyAutopilot::Start() {
  if (!arena)
    arena = static_cast<DerbyArena*>(Engine::Current().world().FindBehaviour(
        [](Behaviour& b) { return dynamic_cast<DerbyArena*>(&b) != nullptr; }));
  if (!plan) plan = gameObject().GetComponent<AutopilotPlan>();
}

Transform* DerbyAutopilot::Nearest() const {
  if (!arena || !arena->Player) return nullptr;
  Vector3 from = arena->Player->transform().position();
  Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& car : arena->AICar) {
    if (!car) continue;
    float distance = (car->transform().position() - from).magnitude();
    if (distance < best) {
      best = distance;
      nearest = &car->transform();
    }
  }
  return nearest;
}

void DerbyAutopilot::Update() {
  if (!plan || !arena) return;
  if (!plan->car && arena->Player) plan->car = arena->Player;
  Transform* target = Nearest();
  if (!target || plan->chase.get() == target) return;
  plan->chase = target;
  if (plan->engaged()) plan->Engage(true);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<DerbyAutopilot>("DerbyAutopilot")
                                           .Field("plan", &DerbyAutopilot::plan)
                                           .Field("arena", &DerbyAutopilot::arena);
}  // namespace

}  // namespace tv
