/*
 * Simulates an ad network as a state machine advanced by Tick. Load calls only set a finish time,
 * and Show only records the ad in `screen_`; later ticks finish the load, open the ad, grant its
 * reward and close it. Outcomes go through Deliver, which queues the `ad` event and the listener's
 * handler on the main thread, while calls made by the game are reported at once through Report.
 * Each format has its own slot for load state, served flag and placement, but the formats share a
 * single full-screen slot.
 */
#include "platform/ads/AdNetwork.h"

#include <variant>

#include "platform/app/EmitJson.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace tv {

namespace {
const AdError kNoFill{509, "no fill"};
const AdError kOffline{520, "no internet connection"};
const AdError kNotInitialised{508, "not initialised"};
const AdError kNothingLoaded{509, "no ads to show"};
const AdError kAlreadyShowing{1036, "another ad is showing"};
const AdError kShowFailed{1022, "show failed"};

// Each format's name in the ad events, and the ad unit it is reported as in impressions.
struct FormatNames {
  const char* event;
  const char* unit;
};
constexpr FormatNames kNames[] = {
    {"interstitial", "interstitial"}, {"rewarded", "rewarded_video"}, {"banner", "banner"}};
}  // namespace

const char* AdFormatName(AdFormat format) {
  return kNames[FormatIndex(format)].event;
}

AdNetwork::AdNetwork(Engine& engine, AdSimulation simulation)
    : engine_(engine), simulation_(simulation) {}

bool AdNetwork::Online() const {
  return engine_.device().network != NetworkReachability::NotReachable;
}

double AdNetwork::Now() const {
  return engine_.clock().realtimeSinceStartup;
}

std::string AdNetwork::EventText(AdFormat format, const char* action, const Extra& extra) const {
  nlohmann::json event = {{"event", "ad"},
                          {"format", AdFormatName(format)},
                          {"action", action},
                          {"placement", placements_[FormatIndex(format)]}};
  // The visitor keeps each value's own type, so a double is stored as a JSON number and not as
  // text.
  for (const auto& [key, value] : extra) std::visit([&](const auto& v) { event[key] = v; }, value);
  return tv::EventText(event);
}

void AdNetwork::Report(AdFormat format, const char* action, const Extra& extra) const {
  // The JSON text is built only when someone listens.
  if (engine_.events().listened()) engine_.events().Emit(EventText(format, action, extra));
}

template <class... A, class... V>
void AdNetwork::Deliver(AdFormat format, const char* action, const Extra& extra,
                        std::function<void(A...)> AdNetworkListener::*handler, V... args) {
  // The event names the placement current when the network raised it, not when it arrives.
  std::string event = action ? EventText(format, action, extra) : std::string();
  // Everything is captured by value because the caller's arguments are gone when the queue runs.
  // The handler is looked up in `listener_` at that point, so a listener set in the meantime
  // receives the event.
  engine_.mainThread().Post([this, event = std::move(event), handler, args...] {
    // Emitting before the handler runs keeps the order readable: whatever the handler asks of the
    // network is reported after the event that caused it.
    if (!event.empty()) engine_.events().Emit(event);
    if (owner_ && listener_.*handler) (listener_.*handler)(args...);
  });
}

void AdNetwork::SetListener(Behaviour& owner, AdNetworkListener listener) {
  owner_ = &owner;
  listener_ = std::move(listener);
}

void AdNetwork::SetPlacement(AdFormat format, std::string placement) {
  placements_[FormatIndex(format)] = std::move(placement);
}

void AdNetwork::Init(const std::string& appKey, const std::vector<AdFormat>& units) {
  // A repeated Init changes nothing, so the units of the first successful one stay in force.
  if (initialised_) {
    Debug::Log("ad network: already initialised");
    return;
  }
  for (AdFormat format : units) Report(format, "init");
  if (appKey.empty()) {
    Debug::Log("ad network: no application key, nothing will load");
    return;
  }
  // With an empty key this stays false, and loads requested later end in kNotInitialised.
  initialised_ = true;
  for (AdFormat format : units) served_[FormatIndex(format)] = true;
  // Only rewarded videos start by themselves; interstitials and banners wait for their Load calls.
  if (served_[FormatIndex(AdFormat::Rewarded)]) StartLoad(AdFormat::Rewarded);
}

void AdNetwork::ValidateIntegration() {
  Debug::Log(initialised_ ? "ad network: integration ok"
                          : "ad network: not initialised, no application key");
}

void AdNetwork::StartLoad(AdFormat format) {
  Unit& u = unit(format);
  // A second request during a load keeps the first finish time, so both requests share one result.
  if (u.loading) return;
  u.loading = true;
  u.readyAt = Now() + kLoadSeconds;
}

void AdNetwork::FinishLoad(AdFormat format) {
  // Cleared first, whatever the result; otherwise Tick would finish the same load again on the
  // next frame.
  unit(format).loading = false;
  const AdError* error = nullptr;
  bool fill =
      format == AdFormat::Banner ||
      (format == AdFormat::Interstitial ? simulation_.interstitialFill : simulation_.rewardedFill);
  // The first matching cause wins, so a device that is offline reports that and not the missing
  // fill.
  if (!initialised_ || !served_[FormatIndex(format)])
    error = &kNotInitialised;
  else if (!Online())
    error = &kOffline;
  else if (!fill)
    error = &kNoFill;

  Extra reason = error ? Extra{{"reason", error->description}} : Extra{};
  switch (format) {
    case AdFormat::Interstitial:
      if (error) {
        Deliver(format, "load_failed", reason, &AdNetworkListener::interstitialLoadFailed, *error);
      } else {
        unit(format).loaded = true;
        Deliver(format, "ready", {}, &AdNetworkListener::interstitialReady);
      }
      break;
    case AdFormat::Banner:
      if (error) {
        Deliver(format, "load_failed", reason, &AdNetworkListener::bannerLoadFailed, *error);
      } else {
        unit(format).loaded = true;
        // One impression is owed per loaded banner. Tick pays it once the banner is also visible.
        bannerImpressionDue_ = true;
        Deliver(format, "ready", {}, &AdNetworkListener::bannerLoaded);
      }
      break;
    case AdFormat::Rewarded:
      if (error) {
        // Set on each failure, including those not reported. A failure at 10.0 s starts a new load
        // at 15.0, whose result is due at 15.5.
        rewardedRetryAt_ = Now() + kRewardedRetrySeconds;
        // Availability is reported as it changes, so a run of failures is reported once.
        if (reportedRewardedAvailable_ != false) {
          // The value starts empty, which also differs from false, so a first load that fails is
          // reported too.
          reportedRewardedAvailable_ = false;
          Deliver(format, "load_failed", reason, &AdNetworkListener::rewardedAvailabilityChanged,
                  false);
        }
      } else {
        // Nothing is delivered here: ReportAvailability, later in the same Tick, sees the loaded
        // ad and announces it.
        unit(format).loaded = true;
      }
      break;
  }
}

// Compares the present state with the last one reported and delivers only changes. Being
// unavailable before anything was reported stays silent. A loss, after a show or a dropped
// connection, reaches the listener without an `ad` event.
void AdNetwork::ReportAvailability() {
  bool available = IsRewardedVideoAvailable();
  if (available && reportedRewardedAvailable_ != true) {
    reportedRewardedAvailable_ = true;
    Deliver(AdFormat::Rewarded, "ready", {}, &AdNetworkListener::rewardedAvailabilityChanged, true);
  } else if (!available && reportedRewardedAvailable_ == true) {
    reportedRewardedAvailable_ = false;
    Deliver(AdFormat::Rewarded, nullptr, {}, &AdNetworkListener::rewardedAvailabilityChanged,
            false);
  }
}

void AdNetwork::LoadInterstitial() {
  Report(AdFormat::Interstitial, "load");
  StartLoad(AdFormat::Interstitial);
}

bool AdNetwork::IsInterstitialReady() const {
  return units_[FormatIndex(AdFormat::Interstitial)].loaded;
}

void AdNetwork::ShowInterstitial() {
  Show(AdFormat::Interstitial);
}

bool AdNetwork::IsRewardedVideoAvailable() const {
  // Going offline only hides a loaded video; it stays loaded and counts again when the connection
  // returns.
  return units_[FormatIndex(AdFormat::Rewarded)].loaded && (!trackNetwork_ || Online());
}

void AdNetwork::ShowRewardedVideo() {
  Show(AdFormat::Rewarded);
}

void AdNetwork::Show(AdFormat format) {
  Report(format, "show");
  const AdError* error = nullptr;
  bool ready =
      format == AdFormat::Interstitial ? IsInterstitialReady() : IsRewardedVideoAvailable();
  if (screen_)
    error = &kAlreadyShowing;
  else if (!ready)
    error = &kNothingLoaded;
  else if (simulation_.show == AdShowOutcome::Fail)
    error = &kShowFailed;

  // A simulated show failure uses up the ad just as a success does, while the other two errors
  // leave the load state alone. The tests compare addresses, which tells errors apart even where
  // codes match, as with the two that use 509.
  if (error != &kAlreadyShowing && error != &kNothingLoaded) unit(format).loaded = false;
  if (!error) {
    // Only recorded here. The next Tick opens it, and until then screen() returns null.
    screen_ = AdScreen{format};
    opened_ = false;
    closeRequested_ = false;
    // Fixed at the time of the show, so changing the simulation's outcome before the ad opens
    // doesn't affect it.
    closeEarly_ = simulation_.show == AdShowOutcome::Early;
    return;
  }
  Extra reason = {{"reason", error->description}};
  if (format == AdFormat::Interstitial) {
    Deliver(format, "show_failed", reason, &AdNetworkListener::interstitialShowFailed, *error);
  } else {
    Deliver(format, "show_failed", reason, &AdNetworkListener::rewardedShowFailed, *error);
    // Replaces a video lost to a failed show. One still loaded, as when another ad is up, needs no
    // new load.
    if (!unit(format).loaded) StartLoad(format);
  }
}

void AdNetwork::LoadBanner() {
  Report(AdFormat::Banner, "load");
  StartLoad(AdFormat::Banner);
}

void AdNetwork::DisplayBanner() {
  Report(AdFormat::Banner, "display");
  bannerVisible_ = true;
}

void AdNetwork::HideBanner() {
  Report(AdFormat::Banner, "hide");
  bannerVisible_ = false;
}

void AdNetwork::Close() {
  // Only a request: the next Tick does the closing, and a call with no open ad is dropped so it
  // can't affect a later one.
  if (screen()) closeRequested_ = true;
}

void AdNetwork::ClickAd() {
  if (!screen()) return;
  if (screen_->format == AdFormat::Interstitial)
    Deliver(AdFormat::Interstitial, "clicked", {}, &AdNetworkListener::interstitialClicked);
}

void AdNetwork::ClickBanner() {
  if (bannerShowing()) Deliver(AdFormat::Banner, "clicked", {}, &AdNetworkListener::bannerClicked);
}

void AdNetwork::Open() {
  opened_ = true;
  double now = Now();
  double d = simulation_.duration;
  screen_->openedAt = now;
  screen_->rewardAt = now + d;
  // With a duration of 10, the reward is due after 10 s, while an ad set to close early is due to
  // go after 5.
  screen_->closesAt = now + (closeEarly_ ? d / 2 : d);
  AdFormat format = screen_->format;
  engine_.SetApplicationPaused(true);
  if (format == AdFormat::Interstitial) {
    Deliver(format, "opened", {}, &AdNetworkListener::interstitialOpened);
    Deliver(format, nullptr, {}, &AdNetworkListener::interstitialShowSucceeded);
  } else {
    Deliver(format, "opened", {}, &AdNetworkListener::rewardedOpened);
    Deliver(format, nullptr, {}, &AdNetworkListener::rewardedStarted);
  }
  ReportImpression(format);
}

void AdNetwork::GrantReward() {
  // Stops Tick from granting twice, and tells the ad view that the countdown is over.
  screen_->rewardGranted = true;
  Deliver(AdFormat::Rewarded, nullptr, {}, &AdNetworkListener::rewardedEnded);
  Deliver(AdFormat::Rewarded, "rewarded", {}, &AdNetworkListener::rewardedRewarded);
}

void AdNetwork::CloseScreen() {
  // Copied first, because the reset destroys the AdScreen that holds it.
  AdFormat format = screen_->format;
  screen_.reset();
  opened_ = false;
  engine_.SetApplicationPaused(false);
  if (format == AdFormat::Interstitial) {
    Deliver(format, "closed", {}, &AdNetworkListener::interstitialClosed);
  } else {
    Deliver(format, "closed", {}, &AdNetworkListener::rewardedClosed);
    // The next rewarded video loads unasked; an interstitial must be requested by the game.
    StartLoad(format);
  }
}

void AdNetwork::ReportImpression(AdFormat format) {
  AdImpression impression{kNames[FormatIndex(format)].unit, kNetworkName, simulation_.revenue};
  Deliver(format, "impression", {{"ad_unit", impression.adUnit}, {"revenue", impression.revenue}},
          &AdNetworkListener::impression, impression);
}

void AdNetwork::Tick() {
  double now = Now();
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
    if (unit(format).loading && now >= unit(format).readyAt) FinishLoad(format);
  }
  if (rewardedRetryAt_ >= 0 && now >= rewardedRetryAt_) {
    // Back to -1, meaning no retry pending, so that one failure leads to one retry.
    rewardedRetryAt_ = -1;
    StartLoad(AdFormat::Rewarded);
  }
  // Runs after the loads so that a video finished in this pass is announced in the same pass.
  if (initialised_) ReportAvailability();
  if (bannerImpressionDue_ && bannerShowing()) {
    bannerImpressionDue_ = false;
    ReportImpression(AdFormat::Banner);
  }
  if (!screen_) return;
  if (!opened_) {
    Open();
    // Opening takes a tick of its own, so even a zero duration leaves the ad up until the next
    // one.
    return;
  }
  // A close request wins over a reward that falls due in the same tick.
  bool rewardDue = screen_->format == AdFormat::Rewarded && !screen_->rewardGranted &&
                   !closeRequested_ && now >= screen_->rewardAt;
  // The reward comes while the ad is still up; it closes a frame later.
  if (rewardDue) {
    GrantReward();
    return;
  }
  if (closeRequested_ || now >= screen_->closesAt) CloseScreen();
}

}  // namespace tv
