/*
 * Decides when interstitials, rewarded videos and banners are loaded and shown, and what the game
 * does afterwards. A show request stores the caller's continuation and starts the ad; the
 * network's listener callbacks later run it, restore the sound, restart the pause between
 * interstitials and send the statistics. Start registers that listener and launches the timed
 * start-up sequence. The flags doneAdsInterval and isAdShowing link these paths: the first holds
 * back interstitials that come too soon, the second keeps the return from an ad from triggering
 * another.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Constant.h"
#include "core/InstanceConventions.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Toast.h"
#include "services/ads/AdCounters.h"
#include "services/remote/CirroEvents.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

namespace {
using Self = AdsManager;

constexpr double kFirstLoadSeconds = 1;    // game time from start to the first interstitial load
constexpr double kBannerSeconds = 2;       // ... to the banner check and the first foreground ad
constexpr double kSessionSeconds = 10;     // ... to counting the launch
constexpr int kBannerBackOffMaxPower = 6;  // banner retries wait at most 2^6 s

[[maybe_unused]] const auto kReflect =
    Reflect<Self>("AdsManager")
        .Instance([] { return AdsManager::instance.get(); })
        .Field("forceAdsPosition", &Self::forceAdsPosition)
        .Field("rewardAdsPosition", &Self::rewardAdsPosition)
        .Field("doneAdsInterval", &Self::doneAdsInterval)
        .Field("isAdShowing", &Self::isAdShowing)
        .Field("waitFailTime", &Self::waitFailTime)
        .Field("waitFailTimeMax", &Self::waitFailTimeMax)
        .Field("addWaitFailTime", &Self::addWaitFailTime)
        .Field("bannerRetryAttempt", &Self::bannerRetryAttempt)
        .Field("delayShowOpenAd", &Self::delayShowOpenAd)
        .Op("ShowAdUnit", static_cast<void (Self::*)(std::string, bool)>(&Self::ShowAdUnit))
        .Op("ShowRewardVideo", static_cast<void (Self::*)(std::string)>(&Self::ShowRewardVideo))
        .Op("ShowBanner", &Self::ShowBanner)
        .Op("HideBanner", &Self::HideBanner)
        .Op("IsReadyReward", &Self::IsReadyReward)
        .Op("IsReadyFullAds", &Self::IsReadyFullAds)
        .Op("CheckInterNet", &Self::CheckInterNet);

AdNetwork& Network() {
  return Engine::Current().adNetwork();
}

// A remote switch, or `fallback` while no remote settings object exists.
int Remote(int RemoteConfigControl::*setting, int fallback) {
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  return remote ? remote->*setting : fallback;
}

void Continue(const AdsManager::Action& action) {
  if (action) action();
}
}  // namespace

void AdsManager::Awake() {
  instance::FirstWinsPersistent(instance, *this);
}

void AdsManager::Start() {
  const std::string& key = Engine::Current().config().settings.adAppKey;
  // A configured key replaces the built-in one; an empty setting leaves adsID as it is.
  if (!key.empty()) adsID = key;
  AdNetwork& network = Network();
  network.Init(adsID, {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner});
  network.ShouldTrackNetworkState(true);
  network.ValidateIntegration();
  network.SetListener(*this, Listener());
  StartCoroutine(StartUp());
}

// The waits are differences between moments counted from the start: 1 s, 1 s more to reach 2 s,
// then 8 s to reach 10 s. Until delayShowOpenAd is set at 2 s, coming back to the foreground shows
// no ad.
Co AdsManager::StartUp() {
  co_await Wait(kFirstLoadSeconds);
  LoadFullAds();
  co_await Wait(kBannerSeconds - kFirstLoadSeconds);
  CheckBanner();
  delayShowOpenAd = true;
  co_await Wait(kSessionSeconds - kBannerSeconds);
  AdCounters::CountSession();
}

AdNetworkListener AdsManager::Listener() {
  AdNetworkListener l;
  l.interstitialReady = [this] { InterstitialAdReadyEvent(); };
  l.interstitialLoadFailed = [this](const AdError&) { InterstitialAdLoadFailedEvent(); };
  l.interstitialOpened = [this] { InterstitialAdOpenedEvent(); };
  l.interstitialShowFailed = [this](const AdError&) { InterstitialAdShowFailedEvent(); };
  l.interstitialClicked = [this] { InterstitialAdClickedEvent(); };
  l.interstitialClosed = [this] { InterstitialAdClosedEvent(); };
  l.rewardedStarted = [this] { RewardedVideoAdStartedEvent(); };
  l.rewardedRewarded = [this] { RewardedVideoAdRewardedEvent(); };
  l.rewardedClosed = [this] { RewardedVideoAdClosedEvent(); };
  l.rewardedShowFailed = [this](const AdError&) { RewardedVideoAdShowFailedEvent(); };
  l.bannerLoaded = [this] { OnBannerAdLoadedEvent(); };
  l.bannerLoadFailed = [this](const AdError&) { OnBannerAdLoadFailedEvent(); };
  l.bannerClicked = [this] { OnBannerAdClickedEvent(); };
  l.impression = [this](const AdImpression& i) { ImpressionSuccessEvent(i); };
  return l;
}

// The continuation runs whether or not an ad appears: at once when ads are switched off, too
// recent or not ready, otherwise from ActionFullAds or ActionFullAdsFail after the ad. Callers can
// therefore put the next step of the game in it.
void AdsManager::ShowAdUnit(Action actionDone, std::string position, bool ignore_ads_interval) {
  int enabled = Remote(&RemoteConfigControl::fullads_enable, 1);
  if (enabled == 0) {
    Debug::Log("fullads_enable_" + Str(enabled));
    Continue(actionDone);
    return;
  }
  forceAdsPosition = position;
  Network().SetPlacement(AdFormat::Interstitial, position);
  if (!doneAdsInterval && !ignore_ads_interval) {
    Debug::Log("miss time");
    Continue(actionDone);
    return;
  }
  if (IsReadyFullAds()) {
    Debug::Log("ad ready");
    // Cleared as the ad starts, so another request during it is refused; the wait itself begins
    // only when the ad ends.
    doneAdsInterval = false;
    actionFullAds = std::move(actionDone);
    isAdShowing = true;
    Network().ShowInterstitial();
    return;
  }
  Debug::Log("ad not ready");
  // This request goes on without an ad; the load is for a later one.
  LoadFullAds();
  Continue(actionDone);
  bool online = CheckInterNet();
  CirroEvents::InterstitialNotReady();
  CirroEvents::ForceAdStatus(position, false, online);
  CirroEvents::InterstitialNotReadyInternet(position, online);
}

void AdsManager::ShowRewardVideo(Action actionDone, std::string position) {
  rewardAdsPosition = position;
  Network().SetPlacement(AdFormat::Rewarded, position);
  // Unlike an interstitial's continuation, the reward action is dropped when no video is ready, so
  // nothing is granted without one.
  if (IsReadyReward()) {
    actionRewarded = std::move(actionDone);
    isAdShowing = true;
    Network().ShowRewardedVideo();
    return;
  }
  // The same words whether the device is offline or the network has no video.
  Toast::Show(kNoInternet);
  bool online = CheckInterNet();
  CirroEvents::RewardedVideoAdNotReady();
  CirroEvents::RewardAdStatus(position, false, online);
  CirroEvents::RewardedVideoAdNotReadyInternet(position, online);
}

void AdsManager::ShowAdUnit(std::string position, bool ignore_ads_interval) {
  // An empty lambda rather than a null action: ActionFullAds and ActionFullAdsFail do their
  // bookkeeping only when an action is stored.
  ShowAdUnit([] {}, std::move(position), ignore_ads_interval);
}

void AdsManager::ShowRewardVideo(std::string position) {
  ShowRewardVideo([] {}, std::move(position));
}

void AdsManager::ShowBanner() {
  // The fallback is 0, so banners stay off while no remote settings object exists.
  if (Remote(&RemoteConfigControl::banner_enable, 0) > 0) Network().DisplayBanner();
}

void AdsManager::HideBanner() {
  Network().HideBanner();
}

bool AdsManager::IsReadyReward() const {
  return Network().IsRewardedVideoAvailable();
}

bool AdsManager::IsReadyFullAds() const {
  return Network().IsInterstitialReady();
}

bool AdsManager::CheckInterNet() const {
  return Device::state().network != NetworkReachability::NotReachable;
}

void AdsManager::OnApplicationPause(bool paused) {
  Network().OnApplicationPause(paused);
  if (paused || !delayShowOpenAd) return;
  // This return to the foreground comes from an ad, so it only uses up the flag; the next return
  // may show an ad again.
  if (isAdShowing) {
    isAdShowing = false;
    return;
  }
  // The toast comes on every return: at once when no ad shows, after the ad when one does.
  ShowAdUnit([] { Toast::Show(kWelcomeBack); }, Constant::InterAd_Focus, false);
}

void AdsManager::LoadFullAds() {
  if (CheckInterNet()) Network().LoadInterstitial();
}

void AdsManager::CheckBanner() {
  if (Remote(&RemoteConfigControl::banner_enable, 0) <= 0) {
    Debug::Log("hide banner");
    return;
  }
  Debug::Log("active banner");
  Network().LoadBanner();
  Network().DisplayBanner();
}

void AdsManager::RestartInterval() {
  doneAdsInterval = false;
  // Never cancelled: every ad end starts its own wait, and whichever ends first sets the flag.
  InvokeRealtime([this] { doneAdsInterval = true; },
                 Remote(&RemoteConfigControl::ads_interval, kDefaultInterval));
}

// Common end of an interstitial, shown or failed: resets the load back-off, restarts the interval
// and fetches the next ad.
void AdsManager::AdEnded() {
  waitFailTime = 0;
  RestartInterval();
  LoadFullAds();
}

void AdsManager::ActionFullAds() {
  // The stored action also marks an ad whose end is still to be handled; a second close event
  // finds it null and counts nothing.
  if (actionFullAds) {
    // Taken out first, so that a continuation that asks for another ad keeps its own.
    std::exchange(actionFullAds, nullptr)();
    AdEnded();
    AdCounters::CountFullAdClosed();
    CirroEvents::ForceAdStatus(forceAdsPosition, true, true);
    CirroEvents::InterstitialAdClosed(forceAdsPosition);
    Debug::Log("ActionFullAds 3");
  }
  // After the continuation, so that one which mutes the game is heard again.
  AudioListener::SetVolume(1);
}

// A failed show still runs the continuation, or the game would wait for it forever, but it does
// not count as a closed ad.
void AdsManager::ActionFullAdsFail() {
  if (actionFullAds) {
    std::exchange(actionFullAds, nullptr)();
    AdEnded();
  }
  AudioListener::SetVolume(1);
  CirroEvents::ForceAdStatus(forceAdsPosition, false, true);
  CirroEvents::InterstitialAdShowFailed();
}

void AdsManager::HandOverReward() {
  if (actionRewarded) {
    std::exchange(actionRewarded, nullptr)();
    // A rewarded video also holds back the next interstitial for a full interval.
    RestartInterval();
    CirroEvents::RewardAdStatus(rewardAdsPosition, true, true);
    CirroEvents::RewardedVideoAdRewarded(rewardAdsPosition);
    AdCounters::CountReward();
  }
  AudioListener::SetVolume(1);
}

void AdsManager::InterstitialAdReadyEvent() {
  waitFailTime = 0;
}

void AdsManager::InterstitialAdLoadFailedEvent() {
  // The limit is tested before adding, so the wait can pass it by less than one step: with a step
  // of 5 and a limit of 12 the waits are 5, 10, 15 and then stay at 15. A successful load resets
  // it to 0.
  if (waitFailTime < waitFailTimeMax) waitFailTime += addWaitFailTime;
  InvokeRealtime([this] { LoadFullAds(); }, waitFailTime);
}

void AdsManager::InterstitialAdOpenedEvent() {
  // Sound comes back in ActionFullAds or ActionFullAdsFail, so each way an interstitial ends has
  // to reach one of them.
  AudioListener::SetVolume(0);
}

void AdsManager::InterstitialAdShowFailedEvent() {
  InvokeRealtime([this] { ActionFullAdsFail(); }, kHandOverSeconds);
}

void AdsManager::InterstitialAdClickedEvent() {
  CirroEvents::InterstitialAdClick(forceAdsPosition);
}

void AdsManager::InterstitialAdClosedEvent() {
  // The continuation runs kHandOverSeconds later, not inside the network's own callback.
  InvokeRealtime([this] { ActionFullAds(); }, kHandOverSeconds);
}

void AdsManager::RewardedVideoAdStartedEvent() {
  AudioListener::SetVolume(0);
}

void AdsManager::RewardedVideoAdRewardedEvent() {
  InvokeRealtime([this] { HandOverReward(); }, kHandOverSeconds);
}

void AdsManager::RewardedVideoAdClosedEvent() {
  // A video closed before its reward has no other end that would unmute the game.
  AudioListener::SetVolume(1);
}

void AdsManager::RewardedVideoAdShowFailedEvent() {
  AudioListener::SetVolume(1);
  CirroEvents::RewardAdStatus(rewardAdsPosition, false, true);
  CirroEvents::RewardedVideoAdShowFailed();
}

void AdsManager::OnBannerAdLoadedEvent() {
  bannerRetryAttempt = 0;
  CirroEvents::BannerAdLoaded();
}

void AdsManager::OnBannerAdLoadFailedEvent() {
  ++bannerRetryAttempt;
  // Waits double from 2 s on the first failure to 4, 8 and so on, and stay at 64 s from the sixth;
  // a loaded banner resets the count. The retry goes through CheckBanner, which reads the remote
  // switch again.
  double delay = std::pow(2.0, std::min(kBannerBackOffMaxPower, bannerRetryAttempt));
  Invoke([this] { CheckBanner(); }, delay);
  CirroEvents::BannerAdLoadFailed();
}

void AdsManager::OnBannerAdClickedEvent() {
  // A click can take the player out of the game; with the flag set, OnApplicationPause does not
  // greet the return with an interstitial.
  isAdShowing = true;
}

void AdsManager::ImpressionSuccessEvent(const AdImpression& impression) {
  AdCounters::CountRevenue(impression);
}

}  // namespace tv
