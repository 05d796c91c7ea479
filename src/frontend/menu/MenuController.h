#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Marks the menu scene; other code finds the menu through it.
class MenuController : public Behaviour {
 public:
  static inline Ref<MenuController> instance;
  void Awake() override;
};

}  // namespace tv
