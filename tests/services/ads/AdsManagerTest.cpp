/*
 * Runs the ad manager against the simulated ad network and checks what callers and players notice:
 * when a continuation runs, when a reward is granted, how loads are retried, and what happens to
 * sound, clicks and duplicate managers. AdsRun builds the scene and stamps every `ad` event with
 * real time; the tests set the simulation's fill and show outcome, step the clock, and read the
 * record through Times and Delays. Continuation stands in for the calling screen and notes when it
 * was called back. Setup order matters, because switches have to be in place before the steps that
 * depend on them.
 */
#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "services/remote/RemoteConfigControl.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// One frame is the finest step at which the manager can react, so the time checks below allow that
// much lateness.
constexpr double kFrame = test::SceneTestContext::kFrameSeconds;

// One run of the game with the ad manager and the remote settings beside it, and the real time
// of every `ad` event at the boundary with the network.
class AdsRun {
 public:
  struct AdEvent {
    std::string format, action;
    double t;
  };

  explicit AdsRun(bool withRemoteSettings = true) {
    // Subscribing before the manager exists means the events of its very first load are recorded
    // too.
    ctx.engine().events().Subscribe([this](const std::string& event) {
      const nlohmann::json e = nlohmann::json::parse(event);
      if (e["event"] == "ad")
        events.push_back({e["format"], e["action"], ctx.engine().clock().realtimeSinceStartup});
    });
    // The remote settings are created ahead of the manager. Without them `remote` stays null, so
    // tests that pass false must not touch it.
    if (withRemoteSettings) remote = ctx.makeObject("Remote")->AddComponent<RemoteConfigControl>();
    manager = ctx.makeObject("AdsManager")->AddComponent<AdsManager>();
    ctx.engine().Settle();
  }

  AdSimulation& sim() { return ctx.engine().adNetwork().simulation(); }
  void Offline() { ctx.engine().device().network = NetworkReachability::NotReachable; }
  void Online() {
    ctx.engine().device().network = NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  double now() { return ctx.engine().clock().realtimeSinceStartup; }

  std::vector<double> Times(const std::string& format, const std::string& action) const {
    std::vector<double> times;
    for (const AdEvent& e : events)
      if (e.format == format && e.action == action) times.push_back(e.t);
    return times;
  }
  // Real seconds from each `from` event to the next `to` event of the format.
  std::vector<double> Delays(const std::string& format, const std::string& from,
                             const std::string& to) const {
    std::vector<double> delays;
    // A negative `since` means no `from` event is waiting. With load_failed at 10 s and load at 15
    // s the result is one delay of 5; a `to` without a `from` before it is skipped, and a repeated
    // `from` restarts the measurement.
    double since = -1;
    for (const AdEvent& e : events) {
      if (e.format != format) continue;
      if (e.action == from) since = e.t;
      if (e.action == to && since >= 0) {
        delays.push_back(e.t - since);
        since = -1;
      }
    }
    return delays;
  }

  test::SceneTestContext ctx;
  RemoteConfigControl* remote = nullptr;
  AdsManager* manager = nullptr;
  std::vector<AdEvent> events;
};

// Each caller's continuation, and when it ran.
struct Continuation {
  std::vector<double> runs;
  // The returned function holds a pointer to this object, so the Continuation must stay in place
  // until the ad flow has finished with it.
  AdsManager::Action Action() {
    return [this] { runs.push_back(Time::realtimeSinceStartup()); };
  }
};

TEST(AdsManagerTest, ShownAdsContinueTheirCallerThreeTenthsOfASecondAfterTheirEndInRealTime) {
  struct Case {
    const char* name;
    bool rewarded;
    AdShowOutcome outcome;
    const char* end;  // the network's event that ends the ad
    float timeScale;
  };
  // A time scale of 0 is a stopped game. Those rows would never continue if the hand-over were
  // counted in scaled game time.
  const Case cases[] = {
      {"interstitial closed", false, AdShowOutcome::Complete, "closed", 1},
      {"interstitial closed, play stopped", false, AdShowOutcome::Complete, "closed", 0},
      {"interstitial not shown", false, AdShowOutcome::Fail, "show_failed", 1},
      {"interstitial not shown, play stopped", false, AdShowOutcome::Fail, "show_failed", 0},
      {"reward granted", true, AdShowOutcome::Complete, "rewarded", 1},
      {"reward granted, play stopped", true, AdShowOutcome::Complete, "rewarded", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun run;
    // Three seconds at normal speed let an ad load before the outcome and the time scale are
    // changed.
    run.ctx.step(3);
    run.sim().show = c.outcome;
    Time::SetTimeScale(c.timeScale);
    Continuation done;
    if (c.rewarded)
      run.manager->ShowRewardVideo(done.Action(), "Ads_X2Coin");
    else
      run.manager->ShowAdUnit(done.Action(), "Ads_Pause_Mode_Stunt", false);
    EXPECT_TRUE(done.runs.empty());
    run.ctx.step(4);
    std::vector<double> ends = run.Times(c.rewarded ? "rewarded" : "interstitial", c.end);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(done.runs.size(), 1u);
    // The wait ends on the first frame at or past the hand-over time, hence a window one frame
    // wide; 1e-9 absorbs rounding in the sum.
    EXPECT_GE(done.runs[0], ends[0] + AdsManager::kHandOverSeconds - 1e-9);
    EXPECT_LT(done.runs[0], ends[0] + AdsManager::kHandOverSeconds + kFrame);
  }
}

TEST(AdsManagerTest, AnInterstitialThatCannotShowContinuesItsCallerBeforeTheRequestReturns) {
  struct Case {
    const char* name;
    void (*setUp)(AdsRun&);
  };
  const Case cases[] = {
      {"switched off", [](AdsRun& r) { r.remote->fullads_enable = 0; }},
      {"interval running", [](AdsRun& r) { r.manager->doneAdsInterval = false; }},
      {"nothing loaded", [](AdsRun& r) { r.sim().interstitialFill = false; }},
      {"offline", [](AdsRun& r) { r.Offline(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun run;
    // The obstacle is set up before the three seconds pass, so that with no fill or no network
    // there is no ad ready when the request comes.
    c.setUp(run);
    run.ctx.step(3);
    Continuation done;
    run.manager->ShowAdUnit(done.Action(), "Ads_Gameplay", false);
    // No step lies between the request and this check: the caller has to be continued inside
    // ShowAdUnit itself. The check after five more seconds catches a second, delayed call.
    EXPECT_EQ(done.runs.size(), 1u);
    run.ctx.step(5);
    EXPECT_EQ(done.runs.size(), 1u);
    EXPECT_TRUE(run.Times("interstitial", "show").empty());
  }
}

TEST(AdsManagerTest, ARewardedVideoNotWatchedToTheEndNeverGrants) {
  struct Case {
    const char* name;
    bool fill;
    AdShowOutcome outcome;
  };
  const Case cases[] = {
      {"nothing loaded", false, AdShowOutcome::Complete},
      {"closed early", true, AdShowOutcome::Early},
      {"not shown", true, AdShowOutcome::Fail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun run;
    run.sim().rewardedFill = c.fill;
    run.sim().show = c.outcome;
    run.ctx.step(3);
    Continuation first;
    run.manager->ShowRewardVideo(first.Action(), "Ads_AddTime_Gameplay");
    run.ctx.step(5);
    EXPECT_TRUE(first.runs.empty());
    // The next video watched to the end grants its own reward only, once.
    run.sim().rewardedFill = true;
    run.sim().show = AdShowOutcome::Complete;
    // Time for a new video to load, which the row that had no fill needs in particular.
    run.ctx.step(6);
    Continuation second;
    run.manager->ShowRewardVideo(second.Action(), "Ads_X2Coin");
    run.ctx.step(5);
    // A callback left over from the failed request would fire here, together with the second one's
    // reward.
    EXPECT_TRUE(first.runs.empty());
    EXPECT_EQ(second.runs.size(), 1u);
  }
}

TEST(AdsManagerTest, AContinuationThatMutesTheGameIsHeardAgainRightAfterIt) {
  AdsRun run;
  run.ctx.step(3);
  // No real volume is negative, so a final value of 0 proves both that the continuation ran and
  // that the game was still muted at that moment.
  float duringAd = -1;
  run.manager->ShowAdUnit(
      [&] {
        duringAd = AudioListener::volume();
        AudioListener::SetVolume(0);
      },
      "Ads_Pause_Mode_Stunt", false);
  run.ctx.step(4);
  EXPECT_EQ(duringAd, 0);
  // The continuation set the volume to 0 itself, yet the manager turns it back to 1 afterwards.
  // Callers cannot use their continuation to keep the game silent.
  EXPECT_EQ(AudioListener::volume(), 1);
}

TEST(AdsManagerTest, InterstitialLoadRetriesWaitLongerUpTo35SecondsUntilOneIsReady) {
  AdsRun run;
  run.sim().interstitialFill = false;
  // The expected waits add up to 175 s; the other 10 s cover the time the failing loads themselves
  // take.
  run.ctx.step(185);
  std::vector<double> delays = run.Delays("interstitial", "load_failed", "load");
  const double expected[] = {5, 10, 15, 20, 25, 30, 35, 35};
  ASSERT_GE(delays.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NEAR(delays[i], expected[i], kFrame) << "retry " << i + 1;

  // Once one is ready, the next failure waits 5 s again.
  run.sim().interstitialFill = true;
  // One second more than the longest wait, so a retry that is already pending comes due and finds
  // an ad.
  run.ctx.step(36);
  ASSERT_TRUE(run.manager->IsReadyFullAds());
  EXPECT_EQ(run.manager->waitFailTime, 0);
  run.sim().interstitialFill = false;
  // Showing uses up the loaded ad, and with fill switched off the load that follows fails.
  run.manager->ShowAdUnit([] {}, "Ads_Gameplay", false);
  // Dropping the old events makes delays[0] the first wait after the recovery, not the one from
  // the start of the run.
  run.events.clear();
  run.ctx.step(10);
  delays = run.Delays("interstitial", "load_failed", "load");
  ASSERT_FALSE(delays.empty());
  EXPECT_NEAR(delays[0], 5, kFrame);
}

TEST(AdsManagerTest, BannerChecksBackOffFrom2To64SecondsAndRecoverWhenItLoads) {
  AdsRun run;
  run.remote->banner_enable = 1;
  run.Offline();
  // The first check at 2 s plus waits of 254 s in total make 256 s, which fits into 270.
  run.ctx.step(270);
  std::vector<double> loads = run.Times("banner", "load");
  ASSERT_FALSE(loads.empty());
  EXPECT_NEAR(loads[0], 2, 2 * kFrame);
  std::vector<double> delays = run.Delays("banner", "load_failed", "load");
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  ASSERT_GE(delays.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NEAR(delays[i], expected[i], kFrame) << "retry " << i + 1;

  run.Online();
  // Longer than the 64 s limit, so at least one check falls after the network is back.
  run.ctx.step(65);
  EXPECT_EQ(run.manager->bannerRetryAttempt, 0);
  EXPECT_FALSE(run.Times("banner", "ready").empty());
}

TEST(AdsManagerTest, WithoutRemoteSettingsAdsRunOnTheInitialSwitchesAndA30SecondInterval) {
  AdsRun run(false);
  run.ctx.step(3);
  // With no remote settings the banner stays off, while interstitials still work.
  EXPECT_TRUE(run.Times("banner", "load").empty());
  Continuation first;
  run.manager->ShowAdUnit(first.Action(), "Ads_Gameplay", false);
  run.ctx.step(3);
  ASSERT_EQ(first.runs.size(), 1u);
  // Steps to 29 s after the first continuation, wherever the clock stands now: if it ran at 3.5
  // and it is now 6, this steps 26.5 s.
  run.ctx.step(first.runs[0] + 29 - run.now());
  Continuation early;
  run.manager->ShowAdUnit(early.Action(), "Ads_Gameplay", false);
  // At 29 s the interval is still running, so the caller continues at once and no ad is shown.
  EXPECT_EQ(early.runs.size(), 1u);
  run.ctx.step(2);
  run.manager->ShowAdUnit([] {}, "Ads_Gameplay", false);
  // Two more seconds make 31 and the interval is over. The shows counted are the first and the
  // third request.
  EXPECT_EQ(run.Times("interstitial", "show").size(), 2u);
}

TEST(AdsManagerTest, TapsOnAnInterstitialAreReportedAndATappedBannerIsNoReturnToTheApp) {
  AdsRun run;
  std::vector<std::string> analytics;
  run.ctx.engine().events().Subscribe([&](const std::string& event) {
    const nlohmann::json e = nlohmann::json::parse(event);
    if (e["event"] == "analytics") analytics.push_back(e["name"]);
  });
  GameManager::Instance()->cirroIsReady = true;
  run.remote->banner_enable = 1;
  run.ctx.step(3);
  AdNetwork& network = run.ctx.engine().adNetwork();
  ASSERT_TRUE(network.bannerShowing());
  network.ClickBanner();
  run.ctx.frames(1);
  // A tap on the banner raises the same flag as an ad on screen. The pause and return that follow
  // clear it, and no interstitial greets the player.
  EXPECT_TRUE(run.manager->isAdShowing);
  run.ctx.engine().SetApplicationPaused(true);
  run.ctx.engine().SetApplicationPaused(false);
  EXPECT_FALSE(run.manager->isAdShowing);
  EXPECT_TRUE(run.Times("interstitial", "show").empty());

  run.manager->ShowAdUnit([] {}, "Ads_Quit", false);
  // The interstitial has to be on screen before it can be clicked.
  run.ctx.frames(2);
  network.ClickAd();
  run.ctx.frames(1);
  // One tap gives two events: the plain name and the name with the placement appended.
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "InterstitialAdClickEvent"), 1);
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "InterstitialAdClickEvent_Ads_Quit"), 1);
}

TEST(AdsManagerTest, TheFirstCopyStaysTheInstanceAcrossSceneLoadsAndLaterCopiesGo) {
  AdsRun run;
  run.ctx.addScene("Next", 1, [] { GameObject::Create("Level"); });
  // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
  Ref<GameObject> later = run.ctx.makeObject("AdsManager copy");
  later->AddComponent<AdsManager>();
  run.ctx.engine().Settle();
  EXPECT_FALSE(later);
  EXPECT_EQ(AdsManager::instance.get(), run.manager);
  run.ctx.loadNow("Next");
  ASSERT_TRUE(AdsManager::instance);
  // The pointer still equals the one from the constructor: the manager was carried over the scene
  // load, not made anew.
  EXPECT_EQ(AdsManager::instance.get(), run.manager);
}

}  // namespace
}  // namespace tv
