#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Op("ScrollBy", &ScrollRect::ScrollBy);

// How far content [lo, hi] may move by `delta` and still cover the view [viewLo, viewHi]; content
// smaller than the view stays at the view's start (`pinHigh` for the top edge).
float Clamp(float delta, float lo, float hi, float viewLo, float viewHi, bool pinHigh) {
  if (hi - lo <= viewHi - viewLo) return pinHigh ? viewHi - hi : viewLo - lo;
  return std::clamp(delta, viewHi - hi, viewLo - lo);
}
}  // namespace

void ScrollRect::ScrollBy(float dx, float dy) {
  RectTransform* moved = content.get();
  auto* view = gameObject().GetComponent<RectTransform>();
  if (!moved || !view) return;
  UiRect c = moved->canvasRect();
  UiRect v = view->canvasRect();
  float mx = horizontal ? Clamp(dx, c.x, c.xMax(), v.x, v.xMax(), false) : 0;
  float my = vertical ? Clamp(dy, c.y, c.yMax(), v.y, v.yMax(), true) : 0;
  // Canvas units to the content's parent units.
  const UiMatrix& m = moved->toCanvas();
  Vector3 s = moved->transform().localScale;
  float sx = s.x != 0 ? m.scaleX() / s.x : 1, sy = s.y != 0 ? m.scaleY() / s.y : 1;
  Vector3 at = moved->anchoredPosition;
  moved->SetAnchoredPosition({at.x + (sx > 0 ? mx / sx : 0), at.y + (sy > 0 ? my / sy : 0), at.z});
}

void ScrollRect::OnScroll(float notches) {
  float amount = notches * scrollSensitivity;
  // The wheel turned away from the player shows what lies above (or, sideways only, to the left).
  if (vertical)
    ScrollBy(0, -amount);
  else if (horizontal)
    ScrollBy(amount, 0);
}

}  // namespace tv
