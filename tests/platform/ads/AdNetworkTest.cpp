/*
 * Runs the simulated ad network through loading, showing, closing and failing, and compares exact
 * sequences of what it reports. Two sources write to one timeline: the engine's "ad" events, as
 * "format action @placement", and the probe's listener calls and pause notifications, as "on ..."
 * lines, "pause" and "resume". That makes the order between the two part of each expectation. Most
 * tests call Init, step the clock past loading, drain the timeline with Take, and then check the
 * part they are about.
 */
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using Lines = std::vector<std::string>;

// Writes what the game side sees, in one timeline with the network's `ad` events: "pause" and
// "resume" for the app's pause notifications, "on NAME" for each listener call.
class AdProbe : public Behaviour {
 public:
  // Not owned, and used unchecked by the listener calls and pause notifications, so it must be set
  // before the first of them arrives.
  Lines* timeline = nullptr;
  double revenue = 0;
  // Keeps the last error passed to a failure callback. Successes do not clear it, so a test that
  // expects a new reason must first cause a new failure.
  AdError lastError;

  AdNetworkListener Listener() {
    // Each call builds a closure that keeps the bare pointer to the name, not a copy, so pass
    // string literals or other text that outlives the listener. The closure also holds the probe
    // itself by pointer.
    auto note = [this](const char* what) {
      return [this, what] { timeline->push_back(std::string("on ") + what); };
    };
    auto error = [this](const char* what) {
      return [this, what](const AdError& e) {
        lastError = e;
        timeline->push_back(std::string("on ") + what);
      };
    };
    AdNetworkListener l;
    l.interstitialReady = note("interstitialReady");
    l.interstitialLoadFailed = error("interstitialLoadFailed");
    l.interstitialOpened = note("interstitialOpened");
    l.interstitialShowSucceeded = note("interstitialShowSucceeded");
    l.interstitialShowFailed = error("interstitialShowFailed");
    l.interstitialClicked = note("interstitialClicked");
    l.interstitialClosed = note("interstitialClosed");
    l.rewardedOpened = note("rewardedOpened");
    l.rewardedStarted = note("rewardedStarted");
    l.rewardedEnded = note("rewardedEnded");
    l.rewardedRewarded = note("rewardedRewarded");
    l.rewardedClosed = note("rewardedClosed");
    // One callback carries both directions, so the flag picks the line: true gives "on
    // rewardedAvailable", false "on rewardedUnavailable". A rewarded load that fails is seen here,
    // as this listener has no separate load failure for it.
    l.rewardedAvailabilityChanged = [this](bool available) {
      timeline->push_back(available ? "on rewardedAvailable" : "on rewardedUnavailable");
    };
    l.rewardedShowFailed = error("rewardedShowFailed");
    l.bannerLoaded = note("bannerLoaded");
    l.bannerLoadFailed = error("bannerLoadFailed");
    l.bannerClicked = note("bannerClicked");
    l.impression = [this](const AdImpression& i) {
      // Adds up over all impressions, so a test that shows several ads sees their sum.
      revenue += i.revenue;
      timeline->push_back("on impression " + i.adUnit);
    };
    return l;
  }
  void OnApplicationPause(bool paused) override {
    timeline->push_back(paused ? "pause" : "resume");
  }
};

class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other engine events are dropped here, and an empty placement leaves out the "@" part: a show
    // without a placement reads "rewarded show", one with it "rewarded show @Ads_X2Coin".
    ctx.engine().events().Subscribe([this](const std::string& event) {
      const nlohmann::json e = nlohmann::json::parse(event);
      if (e["event"] != "ad") return;
      std::string line = e["format"].get<std::string>() + " " + e["action"].get<std::string>();
      if (!e["placement"].get<std::string>().empty())
        line += " @" + e["placement"].get<std::string>();
      timeline.push_back(line);
    });
    probe = GameObject::Create("Ads")->AddComponent<AdProbe>();
    probe->timeline = &timeline;
    ctx.engine().Settle();
    net().SetListener(*probe, probe->Listener());
  }

  AdNetwork& net() { return ctx.engine().adNetwork(); }
  void Init(const std::string& key = "app-key") {
    // The order of the formats matters to the expectations: the init lines come out as rewarded,
    // interstitial, banner.
    net().Init(key, {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner});
  }
  // Everything that happened since the last call.
  Lines Take() { return std::exchange(timeline, {}); }
  void Offline() { ctx.engine().device().network = NetworkReachability::NotReachable; }

  test::SceneTestContext ctx;
  AdProbe* probe = nullptr;
  Lines timeline;
};

TEST_F(AdNetworkTest, LoadsFillOrFailByTheSimulationAndTheConnection) {
  struct Case {
    const char* name;
    bool interstitialFill, rewardedFill, online;
    Lines interstitial, rewarded;
    const char* reason;
  };
  // Each row holds the simulation's settings, the tail of lines expected for each format, and the
  // reason the failed interstitial load must give. The offline row leaves both fills on, which
  // shows that the connection alone can fail a load.
  const std::vector<Case> cases = {
      {"fill",
       true,
       true,
       true,
       {"interstitial ready", "on interstitialReady"},
       {"rewarded ready", "on rewardedAvailable"},
       ""},
      {"no fill",
       false,
       false,
       true,
       {"interstitial load_failed", "on interstitialLoadFailed"},
       {"rewarded load_failed", "on rewardedUnavailable"},
       "no fill"},
      {"offline",
       true,
       true,
       false,
       {"interstitial load_failed", "on interstitialLoadFailed"},
       {"rewarded load_failed", "on rewardedUnavailable"},
       "no internet connection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate engine per row, so that loads, errors and events of one case cannot leak into the
    // next. The fixture's own context stays unused here.
    test::SceneTestContext own;
    Lines events;
    own.engine().events().Subscribe([&](const std::string& event) {
      const nlohmann::json e = nlohmann::json::parse(event);
      if (e["event"] == "ad")
        events.push_back(e["format"].get<std::string>() + " " + e["action"].get<std::string>());
    });
    auto* p = GameObject::Create("Ads")->AddComponent<AdProbe>();
    p->timeline = &events;
    AdNetwork& n = own.engine().adNetwork();
    n.SetListener(*p, p->Listener());
    n.simulation().interstitialFill = c.interstitialFill;
    n.simulation().rewardedFill = c.rewardedFill;
    if (!c.online) own.engine().device().network = NetworkReachability::NotReachable;
    n.Init("app-key", {AdFormat::Rewarded, AdFormat::Interstitial});
    n.LoadInterstitial();
    // Loading takes between 0.4 and 0.6 simulated seconds: nothing is ready after the first step,
    // and both results are in after the second.
    own.step(0.4);
    EXPECT_FALSE(n.IsInterstitialReady());
    own.step(0.2);
    // There is a load line for the interstitial only. The rewarded video is never asked for: Init
    // alone starts its loading.
    Lines expected = {"rewarded init", "interstitial init", "interstitial load"};
    // Both loads finish in the same frame: the interstitial's report comes first.
    expected.insert(expected.end(), c.interstitial.begin(), c.interstitial.end());
    expected.insert(expected.end(), c.rewarded.begin(), c.rewarded.end());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(n.IsInterstitialReady(), c.interstitialFill && c.online);
    EXPECT_EQ(n.IsRewardedVideoAvailable(), c.rewardedFill && c.online);
    EXPECT_EQ(p->lastError.description, c.reason);
  }
}

TEST_F(AdNetworkTest, AShownInterstitialPausesTheAppUntilItCloses) {
  net().simulation().revenue = 0.25;
  net().simulation().duration = 3;
  Init();
  net().LoadInterstitial();
  ctx.step(1);
  // Drops the init and loading lines, so that the next Take starts at the show.
  Take();

  net().SetPlacement(AdFormat::Interstitial, "Ads_Gameplay");
  net().ShowInterstitial();
  // The ad is used up by the call itself, before the frame that opens it.
  EXPECT_FALSE(net().IsInterstitialReady());
  ctx.frames(1);
  // The show line is written at the call and the rest follows in the next frame. The pause comes
  // before the opened report, so the game is already held when its listener hears of the ad.
  EXPECT_EQ(Take(),
            (Lines{"interstitial show @Ads_Gameplay", "pause", "interstitial opened @Ads_Gameplay",
                   "on interstitialOpened", "on interstitialShowSucceeded",
                   "interstitial impression @Ads_Gameplay", "on impression interstitial"}));
  ASSERT_NE(net().screen(), nullptr);
  EXPECT_EQ(net().screen()->format, AdFormat::Interstitial);
  EXPECT_DOUBLE_EQ(probe->revenue, 0.25);

  net().ClickAd();
  // A click does not close the ad. After 2.9 of its 3 seconds it is still up, and the last 0.1
  // closes it, with the resume ahead of the closed report.
  ctx.step(2.9);
  EXPECT_EQ(Take(), (Lines{"interstitial clicked @Ads_Gameplay", "on interstitialClicked"}));
  ctx.step(0.1);
  EXPECT_EQ(Take(),
            (Lines{"resume", "interstitial closed @Ads_Gameplay", "on interstitialClosed"}));
  EXPECT_EQ(net().screen(), nullptr);
  EXPECT_FALSE(ctx.engine().applicationPaused());
}

TEST_F(AdNetworkTest, ARewardedVideoWatchedToTheEndRewardsBeforeItCloses) {
  Init();
  ctx.step(1);
  Take();
  net().SetPlacement(AdFormat::Rewarded, "Ads_X2Coin");
  net().ShowRewardedVideo();
  ctx.frames(1);
  EXPECT_EQ(Take(), (Lines{"rewarded show @Ads_X2Coin", "pause", "on rewardedUnavailable",
                           "rewarded opened @Ads_X2Coin", "on rewardedOpened", "on rewardedStarted",
                           "rewarded impression @Ads_X2Coin", "on impression rewarded_video"}));
  // No duration is set here, so the simulation's own applies, and two seconds reach the end. The
  // reward is reported while the ad is still on screen; closing takes one more frame.
  ctx.step(2);
  EXPECT_EQ(Take(),
            (Lines{"on rewardedEnded", "rewarded rewarded @Ads_X2Coin", "on rewardedRewarded"}));
  EXPECT_NE(net().screen(), nullptr);
  ctx.frames(1);
  EXPECT_EQ(Take(), (Lines{"resume", "rewarded closed @Ads_X2Coin", "on rewardedClosed"}));
  // The next video loads without being asked for, and its ready line still carries the placement
  // set earlier.
  ctx.step(0.6);
  EXPECT_EQ(Take(), (Lines{"rewarded ready @Ads_X2Coin", "on rewardedAvailable"}));
}

TEST_F(AdNetworkTest, ClosingARewardedVideoEarlyGrantsNothing) {
  Init();
  ctx.step(1);
  net().simulation().show = AdShowOutcome::Early;
  net().ShowRewardedVideo();
  ctx.frames(1);
  Take();
  // The early close falls one frame after 0.98 seconds, about half of the two seconds a full video
  // runs. Neither "on rewardedEnded" nor a reward comes before the closing lines.
  ctx.step(0.98);
  EXPECT_TRUE(Take().empty());
  ctx.frames(1);
  EXPECT_EQ(Take(), (Lines{"resume", "rewarded closed", "on rewardedClosed"}));

  // The player's own close control does the same, whatever the simulation says.
  net().simulation().show = AdShowOutcome::Complete;
  // Gives the next rewarded video time to load; without it there would be nothing to show.
  ctx.step(1);
  net().ShowRewardedVideo();
  ctx.step(1);
  net().Close();
  // Three more seconds run past the point where the full video would have ended, so a reward still
  // pending after Close would turn up in the count.
  ctx.step(3);
  Lines after = Take();
  EXPECT_EQ(std::count(after.begin(), after.end(), "on rewardedRewarded"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), "on rewardedClosed"), 1);
}

TEST_F(AdNetworkTest, AFailedShowNeitherPausesNorKeepsTheAd) {
  Init();
  net().LoadInterstitial();
  ctx.step(1);
  Take();
  net().simulation().show = AdShowOutcome::Fail;
  net().ShowInterstitial();
  ctx.frames(1);
  EXPECT_EQ(Take(),
            (Lines{"interstitial show", "interstitial show_failed", "on interstitialShowFailed"}));
  EXPECT_EQ(probe->lastError.description, "show failed");
  EXPECT_FALSE(net().IsInterstitialReady());

  // The simulation would now let a show succeed, but the failed one has used up the ad. This
  // second attempt therefore fails for another reason, "no ads to show".
  net().simulation().show = AdShowOutcome::Complete;
  net().ShowInterstitial();
  ctx.frames(1);
  EXPECT_EQ(Take(),
            (Lines{"interstitial show", "interstitial show_failed", "on interstitialShowFailed"}));
  EXPECT_EQ(probe->lastError.description, "no ads to show");
  EXPECT_FALSE(ctx.engine().applicationPaused());
}

TEST_F(AdNetworkTest, WithoutAnApplicationKeyNothingLoads) {
  Init("");
  net().LoadInterstitial();
  ctx.step(1);
  // The init lines appear all the same, and the interstitial request is answered with a failure
  // rather than dropped. The rewarded video reports nothing at all.
  EXPECT_EQ(Take(), (Lines{"rewarded init", "interstitial init", "banner init", "interstitial load",
                           "interstitial load_failed", "on interstitialLoadFailed"}));
  EXPECT_EQ(probe->lastError.description, "not initialised");
  EXPECT_FALSE(net().IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, RewardedVideosRetryAfterAFailureAndFollowTheConnection) {
  net().simulation().rewardedFill = false;
  Init();
  net().ShouldTrackNetworkState(true);
  ctx.step(1);
  EXPECT_EQ(Take(), (Lines{"rewarded init", "interstitial init", "banner init",
                           "rewarded load_failed", "on rewardedUnavailable"}));
  net().simulation().rewardedFill = true;
  // No call asks for a new load: within five seconds of the failure the network has tried again by
  // itself and finished loading.
  ctx.step(5);
  EXPECT_EQ(Take(), (Lines{"rewarded ready", "on rewardedAvailable"}));

  Offline();
  // The query follows the connection at once, while the listener hears of the change only in the
  // next frame. The loss itself writes no "ad" event.
  EXPECT_FALSE(net().IsRewardedVideoAvailable());
  ctx.frames(1);
  EXPECT_EQ(Take(), Lines{"on rewardedUnavailable"});
  // A carrier connection counts as online. The video is back after a single frame, far less than a
  // load takes, so the one already loaded was kept.
  ctx.engine().device().network = NetworkReachability::ReachableViaCarrierDataNetwork;
  ctx.frames(1);
  EXPECT_EQ(Take(), (Lines{"rewarded ready", "on rewardedAvailable"}));
}

TEST_F(AdNetworkTest, TheBannerLoadsShowsOnceLoadedAndHides) {
  Init();
  ctx.step(1);
  Take();
  // Display comes before load on purpose: the wish to show is remembered, and the banner appears
  // by itself once loaded.
  net().DisplayBanner();
  net().LoadBanner();
  EXPECT_FALSE(net().bannerShowing());
  ctx.step(0.6);
  EXPECT_TRUE(net().bannerShowing());
  net().ClickBanner();
  net().HideBanner();
  net().ClickBanner();
  ctx.frames(1);
  // Two clicks give one report, since the second meets a hidden banner. It stands after "banner
  // hide" because a click is delivered in the next frame, while hiding is written at once.
  EXPECT_EQ(Take(), (Lines{"banner display", "banner load", "banner ready", "on bannerLoaded",
                           "banner impression", "on impression banner", "banner hide",
                           "banner clicked", "on bannerClicked"}));
  Offline();
  net().LoadBanner();
  ctx.step(0.6);
  EXPECT_EQ(Take(), (Lines{"banner load", "banner load_failed", "on bannerLoadFailed"}));
}

TEST_F(AdNetworkTest, EventsOfAGoneListenerAreStillReported) {
  Init();
  // The callbacks were registered with the probe as their owner, so destroying its object silences
  // them. The expected lines have no "on rewardedAvailable" after "rewarded ready"; the probe must
  // not be used from here on.
  Destroy(&probe->gameObject());
  ctx.step(1);
  EXPECT_EQ(Take(), (Lines{"rewarded init", "interstitial init", "banner init", "rewarded ready"}));
}

}  // namespace
}  // namespace tv
