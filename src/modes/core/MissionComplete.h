#pragma once

#include "core/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tv {

// The opening of the level-complete popup: its countdown picture and the close button.
class MissionComplete : public Singleton<MissionComplete> {
 public:
  Ref<GameObject> btnCancel;
  Ref<GameObject> imageTime;
  Ref<Text> txtCountDown;
  int maxTime = 3;
  int currentTime = 0;

  void CallStart();
  // The tripled reward was granted: the countdown picture goes.
  void EndCountDown();
};

}  // namespace tv
