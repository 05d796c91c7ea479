#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Scrolls the texture of the object's renderer (its own material) with game time, every
// physics step while `scroll` is on. The offset depends on time alone, so switching scrolling
// off and on again jumps to where it would have been.
class textureMoving : public Behaviour {
 public:
  float horizontalScrollSpeed = 0.25f;  // texture widths per second
  float verticalScrollSpeed = 0.25f;
  bool scroll = true;

  void FixedUpdate() override;
  // For triggers wired in the scene.
  void DoActivateTrigger() { scroll = !scroll; }
};

}  // namespace tv
