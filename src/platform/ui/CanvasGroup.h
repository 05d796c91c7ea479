#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// Fades an element and everything under it, and can let the pointer pass through it.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;  // 0..1, multiplies the colours of the whole subtree
  bool blocksRaycasts = true;
};

}  // namespace tv
