#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace tv {

class AiData;

// A trigger volume riding with one opponent: while the player's car overlaps it, that
// opponent's body materials turn see-through, so the player can see the road through it.
class OpponentFollow : public Behaviour {
 public:
  Ref<AiData> target;
  std::vector<std::shared_ptr<Material>> opponentMaterial;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void FindTarget();

 private:
  void Paint(const char* shader);
  int overlapping_ = 0;  // parts of the player's car inside
};

}  // namespace tv
