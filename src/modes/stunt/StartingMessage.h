#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// A start-of-level message with an acknowledge control and a watch-an-ad control.
class StartingMessage : public Behaviour {
 public:
  static inline Ref<StartingMessage> instance;
  Ref<GameObject> btnGotit;
  Ref<GameObject> btnAds;

  void Awake() override;
  // The ad control goes; the acknowledge control slides to the middle.
  void HintBtnAds();
};

}  // namespace tv
