#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Stands in for a mode whose scene is not built yet: it says so, and its button or the back
// key returns to the menu.
class ModePlaceholder : public Behaviour {
 public:
  void Update() override;
  void BackToMenu();
};

}  // namespace tv
