#pragma once

#include <functional>
#include <string>

namespace tv {

// How the level screens ask for ads. Without an ad service an interstitial's continuation runs
// at once and a rewarded video grants nothing.
struct AdRequest {
  // `ignoreInterval` shows the ad even when the last one was too recent.
  static void Interstitial(const std::string& placement, std::function<void()> next,
                           bool ignoreInterval = false);
  static void Rewarded(const std::string& placement, std::function<void()> reward);
};

}  // namespace tv
