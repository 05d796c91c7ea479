#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

class Text;
class GameObject;

// What the simulated ad network shows, as a phone's ad screen would: a full-screen house-ad
// card with its own close control (a rewarded one counts down to its reward), and the banner
// strip at the bottom. Its own top canvas, surviving scene loads.
class AdScreenView : public Behaviour {
 public:
  static AdScreenView& Get();  // created on first use
  void Update() override;
  bool RunsWhileAppPaused() const override { return true; }

 private:
  void Build();

  GameObject* card_ = nullptr;
  GameObject* banner_ = nullptr;
  Text* headline_ = nullptr;
  Text* countdown_ = nullptr;
  int shownAd_ = -1;  // which promotion the card shows
  double openedAt_ = -1;
};

}  // namespace tv
