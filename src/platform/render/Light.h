#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace tv {

// The sun: a directional light shining along its object's forward axis. The first enabled one
// lights the scene and, when `shadows` is on and the quality level allows, casts shadows.
class Light : public Behaviour {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0 (no darkening) .. 1 (black shadows)

  // The scene's sun, else none.
  static Light* sun();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tv
