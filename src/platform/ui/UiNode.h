#pragma once

#include <optional>

#include "platform/ui/UiMatrix.h"
#include "platform/ui/UiRect.h"

namespace tv {

class GameObject;

// One shown element of a canvas as a layout pass visits it.
struct UiNode {
  GameObject* object = nullptr;
  UiMatrix toCanvas;           // local units to canvas units
  UiRect rect;                 // own rectangle, local units
  std::optional<UiRect> clip;  // canvas units; set inside scroll areas
  float alpha = 1;             // product of the enclosing groups' alpha
  bool catchesPointer = true;  // no enclosing group lets the pointer through
};

}  // namespace tv
