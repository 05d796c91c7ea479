#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace tv {

// The game's only door to the ad network: interstitials at named moments of play, rewarded
// videos that grant something when watched to the end, and the bottom banner. It keeps an
// interstitial loaded, spaces interstitials apart (the remote on/off switch and a minimum
// interval after each ad), completes each caller's continuation when the network reports the
// end of an ad, mutes the game while an ad plays, shows an interstitial when the player comes
// back to the app, and counts and reports all of it.
//
// The first copy to wake is the instance and survives scene loads; a later copy removes its own
// object. When its object is deactivated before it starts (no app store on the device), the
// network is never set up: every interstitial request continues at once and every rewarded
// request shows the no-internet toast.
class AdsManager : public Behaviour {
 public:
  using Action = std::function<void()>;

  static inline Ref<AdsManager> instance;

  static constexpr double kHandOverSeconds = 0.3;  // real time from an ad's end to its callback
  static constexpr int kDefaultInterval = 30;      // seconds, without remote settings
  static inline const std::string kNoInternet = "No internet connection!";
  static inline const std::string kWelcomeBack = "Welcome back to the track";

  Action actionFullAds;           // the continuation of the interstitial on screen
  Action actionRewarded;          // the grant of the rewarded video on screen
  std::string forceAdsPosition;   // latest interstitial placement, for reporting
  std::string rewardAdsPosition;  // latest rewarded placement, for reporting
  bool doneAdsInterval = true;    // the interval since the last ad's end has run out
  // Set when the manager puts an ad on screen or the banner is tapped, so that coming back from
  // it does not count as returning to the app.
  bool isAdShowing = false;

  // The network's application key. This is only a placeholder: the settings file's
  // ad_network.app_key replaces it.
  std::string adsID = "00000000";
  int waitFailTime = 0;          // seconds before the next interstitial load after a failure
  int waitFailTimeMax = 35;      // seconds
  int addWaitFailTime = 5;       // seconds
  int bannerRetryAttempt = 0;    // consecutive banner load failures
  bool delayShowOpenAd = false;  // true from 2 s after start: returns may show an ad

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // An interstitial for `position`. `actionDone` runs exactly once: at once when interstitials
  // are switched off, the interval still runs (unless `ignore_ads_interval`) or none is loaded;
  // otherwise 0.3 s of real time after the ad closes or fails to show.
  void ShowAdUnit(Action actionDone, std::string position, bool ignore_ads_interval);
  // A rewarded video for `position`. `actionDone` runs only when the viewer earns the reward,
  // 0.3 s of real time after it; with no video loaded the player sees the no-internet toast.
  // Each button that offers a video passes its own placement as a literal: "Ads_AddTime_Gameplay",
  // "Ads_X2Coin", "Add_AddLife_Gameplay", "Ads_X2Coin_RaceMode", "Ads_AddTime_DerbyMode",
  // "Ads_X2Coin_DerbyMode", "Ads_GetRocket_DerbyMode", "Ads_AddTime_DerbyModeOnline",
  // "Ads_X2Coin_DerbyModeOnline", "Ads_GetRocket_DerbyModeOnline", "Ads_Unlock_Level",
  // "Ads_Get1000Coin_Menu2", "Ads_Get200Coin", "Ads_UnlockCar", "Ads_Unlock_DerbyMode",
  // "Ads_Unlock_RacingMode", "Ads_Get_Skybox", "Ads_X3Coin_Login", "Ads_Get_BigBonus".
  void ShowRewardVideo(Action actionDone, std::string position);
  // The same requests for bindings and scripts, whose continuation has nothing more to do.
  void ShowAdUnit(std::string position, bool ignore_ads_interval);
  void ShowRewardVideo(std::string position);
  // Displays the banner again while the remote switch allows one.
  void ShowBanner();
  void HideBanner();
  bool IsReadyReward() const;
  bool IsReadyFullAds() const;
  // False only when the device reports no network at all.
  bool CheckInterNet() const;

 private:
  AdNetworkListener Listener();
  Co StartUp();
  void LoadFullAds();
  void CheckBanner();
  void RestartInterval();
  void AdEnded();
  void ActionFullAds();
  void ActionFullAdsFail();
  void HandOverReward();

  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowFailedEvent();
  void InterstitialAdClickedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent();
  void OnBannerAdLoadedEvent();
  void OnBannerAdLoadFailedEvent();
  void OnBannerAdClickedEvent();
  void ImpressionSuccessEvent(const AdImpression& impression);
};

}  // namespace tv
