#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace tv {

class Engine;

// The ad mediation network, simulated: it loads interstitials, rewarded videos and a banner,
// reports readiness and failures, shows a full-screen house ad that covers the game for a few
// real seconds with its own close control, grants rewards and reports paid impressions. Fill and
// outcomes come from its AdSimulation.
//
// Every call and every event crosses the boundary as an `ad` event naming the format, the action
// and the placement the caller last set for that format. Events reach the listener through the
// engine's main-thread queue. While a full-screen ad is up, the app counts as paused: the engine
// hears OnApplicationPause(true) as it opens and (false) as it closes, before the close event.
class AdNetwork {
 public:
  static constexpr double kLoadSeconds = 0.5;         // real time a load takes
  static constexpr double kRewardedRetrySeconds = 5;  // after a failed rewarded load
  static constexpr const char* kNetworkName = "house";

  AdNetwork(Engine& engine, AdSimulation simulation);

  // Starts the network with the app's key and the ad units it serves. Without a key nothing
  // ever loads. Rewarded videos then load by themselves, and again after each show.
  void Init(const std::string& appKey, const std::vector<AdFormat>& units);
  // With tracking on, rewarded videos count as unavailable while the device is offline.
  void ShouldTrackNetworkState(bool track) { trackNetwork_ = track; }
  // Writes the integration's state to the log.
  void ValidateIntegration();

  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();

  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();

  // The standard-size banner at the bottom of the screen.
  void LoadBanner();
  void DisplayBanner();
  void HideBanner();

  // Real networks pause their own timers; the simulated one keeps none that follow the app.
  void OnApplicationPause(bool /*paused*/) {}

  // Events go to `listener` while `owner` lives. A later call replaces the earlier one.
  void SetListener(Behaviour& owner, AdNetworkListener listener);
  // The caller's current placement for a format, only for reporting: the network ignores it.
  void SetPlacement(AdFormat format, std::string placement);
  AdSimulation& simulation() { return simulation_; }

  // For whatever draws the ads: the full-screen ad now up, and whether the banner shows.
  const AdScreen* screen() const { return screen_ && opened_ ? &*screen_ : nullptr; }
  bool bannerShowing() const {
    return bannerVisible_ && units_[FormatIndex(AdFormat::Banner)].loaded;
  }
  // The ad's own close control: a rewarded video closed before its countdown ends grants nothing.
  void Close();
  void ClickAd();
  void ClickBanner();

  // Advances loads and the ad on screen; the engine calls it once a frame, on real time.
  void Tick();

 private:
  struct Unit {
    bool loaded = false;
    bool loading = false;
    double readyAt = 0;
  };

  Unit& unit(AdFormat format) { return units_[FormatIndex(format)]; }
  bool Online() const;
  double Now() const;
  void StartLoad(AdFormat format);
  void FinishLoad(AdFormat format);
  void Show(AdFormat format);
  void Open();
  void GrantReward();
  void CloseScreen();
  void ReportAvailability();
  void ReportImpression(AdFormat format);

  // An `ad` event's values beyond its format, action and placement.
  using Extra = std::vector<std::pair<std::string, std::variant<std::string, double>>>;
  std::string EventText(AdFormat format, const char* action, const Extra& extra) const;
  // Sends the `ad` event now: the game called the network.
  void Report(AdFormat format, const char* action, const Extra& extra = {}) const;
  // Queues an event of the network for the main thread: its `ad` event (none when `action` is
  // null) and then the listener's handler with `args`.
  template <class... A, class... V>
  void Deliver(AdFormat format, const char* action, const Extra& extra,
               std::function<void(A...)> AdNetworkListener::*handler, V... args);

  Engine& engine_;
  AdSimulation simulation_;
  bool initialised_ = false;
  bool trackNetwork_ = false;
  std::array<bool, kAdFormatCount> served_{};
  std::array<Unit, kAdFormatCount> units_;
  std::array<std::string, kAdFormatCount> placements_;
  Ref<Behaviour> owner_;
  AdNetworkListener listener_;

  std::optional<AdScreen> screen_;
  bool opened_ = false;
  bool closeRequested_ = false;
  bool closeEarly_ = false;
  bool bannerVisible_ = false;
  bool bannerImpressionDue_ = false;
  double rewardedRetryAt_ = -1;
  std::optional<bool> reportedRewardedAvailable_;
};

}  // namespace tv
