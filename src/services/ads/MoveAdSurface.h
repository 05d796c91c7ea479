#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

// Keeps an ad board turned away from the camera along the ground: it yaws only, never pitches
// or rolls.
class MoveAdSurface : public Behaviour {
 public:
  Ref<Transform> m_Transform;
  Ref<Transform> camera_Transform;
  bool camera = false;
  Vector3 dir;

  void Start() override;
  void Update() override;
};

}  // namespace tv
