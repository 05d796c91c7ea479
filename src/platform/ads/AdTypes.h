#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tv {

enum class AdFormat { Interstitial, Rewarded, Banner };
constexpr size_t kAdFormatCount = 3;
constexpr size_t FormatIndex(AdFormat format) {
  return static_cast<size_t>(format);
}

// "interstitial", "rewarded" or "banner", as the ad events name them.
const char* AdFormatName(AdFormat format);

// How the simulated network's next shown ads end.
enum class AdShowOutcome {
  Complete,  // watched to the end (a rewarded one grants its reward), then closed
  Early,     // closed halfway through: a rewarded one grants nothing
  Fail,      // the network cannot show it
};

// What the simulated network has to offer; scenarios set it with their `ads` lines.
struct AdSimulation {
  bool interstitialFill = true;
  bool rewardedFill = true;
  AdShowOutcome show = AdShowOutcome::Complete;
  double duration = 2;     // real seconds a shown ad stays on screen, > 0
  double revenue = 0.001;  // USD the network reports for each impression, >= 0
};

struct AdError {
  int code = 0;
  std::string description;
};

// What the network reports about one paid impression.
struct AdImpression {
  std::string adUnit;  // "interstitial", "rewarded_video" or "banner"
  std::string adNetwork;
  double revenue = 0;  // USD
};

// The network's events. Each is delivered on the main thread, and only while the behaviour that
// subscribed is alive; an unset one is not called.
struct AdNetworkListener {
  std::function<void()> interstitialReady;
  std::function<void(const AdError&)> interstitialLoadFailed;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(const AdError&)> interstitialShowFailed;
  std::function<void()> interstitialClicked;
  std::function<void()> interstitialClosed;

  std::function<void()> rewardedOpened;
  std::function<void()> rewardedStarted;
  std::function<void()> rewardedEnded;
  std::function<void()> rewardedRewarded;
  std::function<void()> rewardedClosed;
  std::function<void(bool)> rewardedAvailabilityChanged;
  std::function<void(const AdError&)> rewardedShowFailed;

  std::function<void()> bannerLoaded;
  std::function<void(const AdError&)> bannerLoadFailed;
  std::function<void()> bannerClicked;

  std::function<void(const AdImpression&)> impression;
};

// The full-screen ad now covering the game, for whatever draws it. Times are real seconds since
// launch.
struct AdScreen {
  AdFormat format = AdFormat::Interstitial;
  double openedAt = 0;
  double closesAt = 0;  // when it goes away by itself
  double rewardAt = 0;  // rewarded: when its countdown reaches the reward
  bool rewardGranted = false;
};

}  // namespace tv
