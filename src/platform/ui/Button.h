#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// A pressable UI control. What a press does is bound in scene data.
class Button : public Behaviour {
 public:
  bool interactable = true;
};

}  // namespace tv
