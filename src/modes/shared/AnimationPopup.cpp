/*
 * Shows and hides popups, with a shrinking body on the way out. Close leads to HintBrisk, which
 * scales the body to zero and leaves the hiding to Hint when the tween completes. That leaves the
 * body at zero size, which is why Open calls Reset.
 */
#include "modes/shared/AnimationPopup.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void AnimationPopup::Reset() {
  if (content) content->transform().localScale = Vector3::one();
}

void AnimationPopup::HintBrisk() {
  // With no body there is nothing to shrink, so the popup hides at once.
  if (!content) {
    Hint();
    return;
  }
  Engine::Current().tweener().Scale(content->transform(), Vector3::zero(), timeHint,
                                    [this] { Hint(); });
}

// A popup without this component is simply activated.
void AnimationPopup::Open(const Ref<GameObject>& popup) {
  if (!popup) return;
  popup->SetActive(true);
  if (auto* animation = popup->GetComponent<AnimationPopup>()) animation->Reset();
}

void AnimationPopup::Close(const Ref<GameObject>& popup) {
  if (!popup) return;
  if (auto* animation = popup->GetComponent<AnimationPopup>())
    animation->HintBrisk();
  else
    popup->SetActive(false);
}

void AnimationPopup::Hint() {
  gameObject().SetActive(false);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<AnimationPopup>("AnimationPopup")
                                           .Field("content", &AnimationPopup::content)
                                           .Field("timeHint", &AnimationPopup::timeHint)
                                           .Op("Reset", &AnimationPopup::Reset)
                                           .Op("HintBrisk", &AnimationPopup::HintBrisk)
                                           .Op("Hint", &AnimationPopup::Hint);
}  // namespace

}  // namespace tv
