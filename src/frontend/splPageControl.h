#pragma once

#include "platform/core/Behaviour.h"
#include "platform/task/Co.h"

namespace tv {

// The splash's start-up: keeps the display on, gives the remote settings two seconds, may show
// the opening interstitial they switch on, then opens the menu, or the first stunt level on the
// very first run.
class splPageControl : public Behaviour {
 public:
  static constexpr int kTargetFrameRate = 50;
  static constexpr double kSettingsWait = 2;  // s
  static constexpr int kDefaultAdWait = 6;    // s, for a negative setting

  void Start() override;
  void LoadScene();

 private:
  Co StartUp();
};

}  // namespace tv
