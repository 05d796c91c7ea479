/*
 * Derives a CanvasGroup's alpha and raycast blocking from the last input source, again on each
 * Update, so no change event is needed. Awake finds or adds the group that Apply writes to.
 */
#include "modes/core/TouchControls.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"

namespace tv {

bool TouchControls::shown() const {
  return Input::lastSource() == InputSource::Pointer;
}

void TouchControls::Awake() {
  // A group set in the scene comes first, then one already on the object.
  if (!group) group = gameObject().GetComponent<CanvasGroup>();
  if (!group) group = gameObject().AddComponent<CanvasGroup>();
}

void TouchControls::OnEnable() {
  // Sets the right state on enabling instead of waiting for the next Update.
  Apply();
}

void TouchControls::Update() {
  Apply();
}

void TouchControls::Apply() {
  CanvasGroup* g = group.get();
  if (!g) return;
  bool on = shown();
  g->alpha = on ? 1.0f : 0.0f;
  g->blocksRaycasts = on;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<TouchControls>("TouchControls")
                                           .Field("group", &TouchControls::group)
                                           .Getter("shown", &TouchControls::shown);
}  // namespace

}  // namespace tv
