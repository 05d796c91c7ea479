#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tv {

// The countdown of the time-up and lives popups. It runs on real time, as the game is frozen
// behind those popups; the give-up button appears when it reaches 0.
class TimeFinished : public Behaviour {
 public:
  Ref<GameObject> btnCancel;
  Ref<Text> txtCountDown;
  int maxTime = 5;  // s
  int currentTime = 0;

  void CallStart();

 private:
  Co CountDown();
  void Show();
  CoId running_ = 0;
};

}  // namespace tv
