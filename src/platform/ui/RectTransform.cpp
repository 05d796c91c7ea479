/*
 * Turns anchors, pivot and offsets into a size, a transform position and a local-to-canvas matrix.
 * A layout pass calls Place with the parent's rectangle and matrix; both are reduced to stored
 * results, so SetAnchoredPosition can later move the element without another pass. The transform
 * and anchoredPosition describe the same place, and placedAt_ tells which of them changed since
 * the last write.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot)
        .Getter("width", &RectTransform::width)
        .Getter("height", &RectTransform::height);

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
}  // namespace

// Takes the point back into local units, so rotated and scaled elements are tested exactly; a
// matrix without an inverse, as with zero scale, contains nothing.
bool RectTransform::ContainsCanvasPoint(float x, float y) const {
  if (!toCanvas_.Invertible()) return false;
  Vector3 local = toCanvas_.Unapply(x, y);
  return rect().Contains(local.x, local.y);
}

// The pivot picks the point between the anchors. In a centred parent 1280 wide (x from -640),
// anchors at 1 give 640, and an anchoredPosition.x of -80 then puts the pivot at 560.
Vector3 RectTransform::AnchorReference(const UiRect& parentRect) const {
  return {parentRect.x + Lerp(anchorMin.x, anchorMax.x, pivot.x) * parentRect.width,
          parentRect.y + Lerp(anchorMin.y, anchorMax.y, pivot.y) * parentRect.height, 0};
}

void RectTransform::SetAnchoredPosition(Vector3 position) {
  anchoredPosition = position;
  // No reference point exists before the first layout, so the value waits for Place.
  if (!placed_) return;
  Transform& t = transform();
  t.localPosition = {reference_.x + position.x, reference_.y + position.y, position.z};
  placedAt_ = t.localPosition;
  UpdateMatrix();
}

void RectTransform::UpdateMatrix() {
  const Transform& t = transform();
  toCanvas_ = parentToCanvas_ *
              UiMatrix::Trs(t.localPosition, t.localRotation.eulerAngles().z, t.localScale);
}

void RectTransform::Place(const UiRect& parentRect, const UiMatrix& parentToCanvas) {
  Transform& t = transform();
  // A transform moved since the last layout carries the anchored position along.
  if (placed_ && !(t.localPosition == placedAt_)) {
    // Uses the old reference_, so this must come before it is recomputed for the new parent
    // rectangle.
    anchoredPosition = {t.localPosition.x - reference_.x, t.localPosition.y - reference_.y,
                        t.localPosition.z};
  }
  reference_ = AnchorReference(parentRect);
  size_ = {(anchorMax.x - anchorMin.x) * parentRect.width + sizeDelta.x,
           (anchorMax.y - anchorMin.y) * parentRect.height + sizeDelta.y, 0};
  t.localPosition = {reference_.x + anchoredPosition.x, reference_.y + anchoredPosition.y,
                     anchoredPosition.z};
  placedAt_ = t.localPosition;
  placed_ = true;
  parentToCanvas_ = parentToCanvas;
  UpdateMatrix();
}

// The origin lies at the canvas centre: on 1280 x 720, local (-640, -360) maps to (0, 0). The
// transform is not written.
void RectTransform::PlaceAsRoot(float canvasWidth, float canvasHeight) {
  anchorMin = anchorMax = pivot = {0.5f, 0.5f, 0};
  anchoredPosition = {};
  sizeDelta = {canvasWidth, canvasHeight, 0};
  size_ = sizeDelta;
  parentToCanvas_ = {};
  toCanvas_ = UiMatrix::Translate(canvasWidth / 2, canvasHeight / 2);
}

}  // namespace tv
