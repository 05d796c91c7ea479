#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

// Interstitials and rewarded videos for every screen of the game.
class AdsManager : public Behaviour {
 public:
  static inline Ref<AdsManager> instance;

  // An interstitial at a named moment; `actionDone` runs when it is over, shown or not.
  void ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                  bool ignoreAdsInterval);
  // A rewarded video; `actionDone` runs only when it was watched to the end.
  void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
};

}  // namespace tv
