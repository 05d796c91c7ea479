#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

namespace tv {

// The online arena's safe zone: once started it shrinks across the ground to nothing over
// GameManager::TimeWarning seconds, keeping its height, then hides; its warning texture
// scrolls one texture length per second all the while.
class BoxWarning : public Behaviour {
 public:
  std::shared_ptr<Material> m_material;  // this box's own copy
  Ref<Transform> m_transform;
  Vector3 scaleStart;       // the local scale it woke with
  float currentOffset = 0;  // texture scroll, 0 to 1

  void Awake() override;
  void Update() override;

  void CallStart();
};

}  // namespace tv
