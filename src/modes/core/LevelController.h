#pragma once

#include "core/Mode.h"

namespace tv {

// What the HUD calls back in the level controller of the running mode (the stunt and race
// controllers answer; the derby modes have no lives).
class LevelController {
 public:
  virtual ~LevelController() = default;
  virtual Mode mode() const = 0;
  virtual void LifeLost() = 0;
  virtual void ExtraLifeSuccess() = 0;
  virtual void LevelFailLives() = 0;
  virtual void CallNextLevel() = 0;
  virtual void LoadScene(int index) = 0;

  // The controller in the scene that runs `mode`, if any.
  static LevelController* For(Mode mode);
};

}  // namespace tv
