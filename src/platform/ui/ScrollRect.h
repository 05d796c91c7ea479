#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace tv {

class RectTransform;

// A scroll area: its own rectangle is the window onto `content`, which the player drags or
// scrolls with the wheel; whatever lies outside the area is not drawn and catches no clicks.
// A press on a button inside that turns into a drag scrolls instead of clicking. Scrolling by
// the player stops at the content's edges; code may still place the content anywhere.
class ScrollRect : public Behaviour, public PointerHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel notch

  // Moves the content by a canvas-unit offset along the enabled axes, kept within its edges.
  void ScrollBy(float dx, float dy);

  bool takesDrag() const override { return true; }
  void OnDrag(const PointerEvent& event) override { ScrollBy(event.delta.x, event.delta.y); }
  void OnScroll(float notches) override;
};

}  // namespace tv
