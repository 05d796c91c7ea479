#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace tv {

class AIDriver;
class Rigidbody;

// On a computer-driven car: a trigger tagged "aicollider" puts the car back, at rest, on the
// waypoint its driver is heading for. Also carries the body's materials for the race's
// see-through trigger.
class AiData : public Behaviour {
 public:
  Ref<AIDriver> aiScript;
  Ref<Rigidbody> RB;
  std::vector<std::shared_ptr<Material>> carMaterials;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void Respawn();
};

}  // namespace tv
