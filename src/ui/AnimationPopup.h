#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweener.h"

namespace tv {

// The open and close animation every popup carries: the body shrinks away, then the popup
// hides. However a popup is shown again (Open, a scene button, a plain show), it opens at full
// size: a close still under way is called off, so a reopened popup never stays shrunk.
class AnimationPopup : public Behaviour {
 public:
  Ref<GameObject> content;  // the body that scales
  float timeHint = 0.25f;   // s of the close animation, on real time (closes under a pause)

  void Reset();
  void HintBrisk();
  void Hint();

  void OnEnable() override;

  // Shows `popup` at full size / closes it with its animation (at once without one). An empty
  // field is skipped.
  static void Open(const Ref<GameObject>& popup);
  static void Close(const Ref<GameObject>& popup);

 private:
  TweenId closing_ = 0;
};

}  // namespace tv
