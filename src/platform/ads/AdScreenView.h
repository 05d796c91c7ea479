#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace tv {

class Text;
class GameObject;

// What the simulated ad network shows, as a phone's ad screen would: a full-screen house-ad
// card with its own close control (a rewarded one counts down to its reward), and the banner
// strip at the bottom. Its own top canvas, surviving scene loads. What the cards say is the
// game's to give (`Promote`); until then they are blank.
class AdScreenView : public Behaviour {
 public:
  struct Texts {
    std::string title;                   // on every full-screen card
    std::vector<std::string> headlines;  // one per card shown, in turn
    std::string banner;                  // the banner strip's line
  };

  static AdScreenView& Get();  // created on first use
  void Promote(Texts texts);
  void Update() override;
  bool RunsWhileAppPaused() const override { return true; }

 private:
  void Build();

  GameObject* card_ = nullptr;
  GameObject* banner_ = nullptr;
  Text* title_ = nullptr;
  Text* headline_ = nullptr;
  Text* bannerLine_ = nullptr;
  Text* countdown_ = nullptr;
  Texts texts_;
  size_t shownAd_ = 0;  // which headline the next card shows
  double openedAt_ = -1;
};

}  // namespace tv
