#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

class Image;
class Material;
class MeshRenderer;

// A light band sweeping across a UI picture (the menu's play and reward buttons) or a 3D
// object's own material, over and over: one sweep of `shiningTime`, then a 1 s pause of game
// time. The band is drawn by the material's "_Width" and "_TimeController" (0..1 across).
// An object with neither a picture nor a renderer does nothing.
class Shining : public Behaviour {
 public:
  static constexpr double kPause = 1;  // seconds between sweeps, game time
  float width = 0.2f;
  float shiningTime = 1;  // seconds a sweep takes
  Ref<Image> image;
  Ref<MeshRenderer> sprite;

  void Awake() override;
  void OnEnable() override;

 private:
  Co Sweep(Material& material);
};

}  // namespace tv
