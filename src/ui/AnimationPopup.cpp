/*
 * Opens popups at full size and closes them by shrinking the content on a tween before hiding the
 * object. The tween's id in closing_ links the two: 0 means no close is running, and Reset kills a
 * running one and restores the scale.
 */
#include "ui/AnimationPopup.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void AnimationPopup::Reset() {
  if (closing_) Engine::Current().tweener().Kill(closing_);
  closing_ = 0;
  if (content) content->transform().localScale = Vector3::one();
}

void AnimationPopup::OnEnable() {
  Reset();
}

void AnimationPopup::HintBrisk() {
  if (!content) {
    Hint();
    return;
  }
  // A second close during the first is ignored, so the shrink doesn't start over.
  if (closing_) return;
  closing_ = Engine::Current().tweener().Scale(
      content->transform(), Vector3::zero(), timeHint,
      [this] {
        // Cleared before hiding, so the next Reset doesn't try to kill a finished tween.
        closing_ = 0;
        Hint();
      },
      TweenOptions{.realtime = true});
}

void AnimationPopup::Open(const Ref<GameObject>& popup) {
  if (!popup) return;
  popup->SetActive(true);
  // Reset is called here too, so a popup still active in mid-close recovers without relying on
  // OnEnable.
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
