#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace tv {

// Where the pointer is, in canvas units of the handler's canvas (y up).
struct PointerEvent {
  Vector3 position;
  Vector3 delta;          // since the previous event
  Vector3 pressPosition;  // where it went down
};

// A UI element that reacts to the mouse or a finger. Its canvas routes the pointer to the
// topmost element under it (see Canvas); a pointer that goes down on a handler keeps talking to
// it until it goes up, wherever it moves.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(const PointerEvent&) {}
  // `over`: the pointer is still over this handler; a press that is dragged away or handed to a
  // scroll area ends with false.
  virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnScroll(float /*notches*/) {}
  // Handlers that take drags themselves (scroll areas, the steering wheel). A press on any
  // other handler that moves further than a few units is handed to the nearest enclosing one.
  virtual bool takesDrag() const { return false; }
  // The tint its own image is drawn with (pressed and hover looks).
  virtual Color tint() const { return Color::white(); }
};

}  // namespace tv
