#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// The open and close animation every popup carries: the body shrinks away, then the popup
// hides; opening sets the body back to full size.
class AnimationPopup : public Behaviour {
 public:
  Ref<GameObject> content;  // the body that scales
  float timeHint = 0.25f;   // s of the close animation

  void Reset();
  void HintBrisk();
  void Hint();

  // Shows `popup` at full size / closes it with its animation (at once without one). An empty
  // field is skipped.
  static void Open(const Ref<GameObject>& popup);
  static void Close(const Ref<GameObject>& popup);
};

}  // namespace tv
