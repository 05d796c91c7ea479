#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiMatrix.h"
#include "platform/ui/UiRect.h"

namespace tv {

// A UI element's rectangle, laid out against its parent's rectangle by its canvas. All values
// are canvas units (the 1280 x 720 reference canvas, y up); only x and y of the vectors are
// used, except anchoredPosition.z, which goes to the transform's depth.
//
// Anchors are fractions of the parent's rectangle (0,0 lower left .. 1,1 upper right): the
// element's size is the anchors' span of the parent plus sizeDelta, and its pivot (a fraction
// of its own rectangle) sits at anchoredPosition from the anchors' reference point. Layout
// writes the resulting pivot position into the transform's localPosition, relative to the
// parent's pivot; code that moves the transform (tweens, scrolling) moves anchoredPosition with
// it, and a parent that changes size keeps the anchored offset, so a corner button stays in its
// corner at any window shape. Until the first layout anchoredPosition alone places the element,
// so scene data places UI elements through it, not through the object's "position".
class RectTransform : public Behaviour {
 public:
  Vector3 anchorMin{0.5f, 0.5f, 0};
  Vector3 anchorMax{0.5f, 0.5f, 0};
  Vector3 anchoredPosition;
  Vector3 sizeDelta{100, 100, 0};
  Vector3 pivot{0.5f, 0.5f, 0};

  void SetAnchors(Vector3 min, Vector3 max) { anchorMin = min, anchorMax = max; }
  // Moves the element now, transform included, whatever moved its transform before.
  void SetAnchoredPosition(Vector3 position);

  // Results of the latest layout.
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  // Own rectangle in local units, pivot at the origin.
  UiRect rect() const { return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}; }
  // Local units to canvas units.
  const UiMatrix& toCanvas() const { return toCanvas_; }
  // Bounds on the canvas, lower left at (0, 0).
  UiRect canvasRect() const { return toCanvas_.Bounds(rect()); }
  bool ContainsCanvasPoint(float x, float y) const;

  // Places this element inside its parent's rectangle (parent-local, pivot at the origin).
  void Place(const UiRect& parentRect, const UiMatrix& parentToCanvas);
  // Places a canvas's own root: the whole canvas, centred.
  void PlaceAsRoot(float canvasWidth, float canvasHeight);

 private:
  Vector3 AnchorReference(const UiRect& parentRect) const;
  void UpdateMatrix();

  Vector3 size_;
  UiMatrix toCanvas_;
  UiMatrix parentToCanvas_;
  Vector3 placedAt_;  // the localPosition the latest layout wrote
  Vector3 reference_;
  bool placed_ = false;
};

}  // namespace tv
