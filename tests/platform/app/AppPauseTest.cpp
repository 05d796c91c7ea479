#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/WindowChange.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweener.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Counts its frame hooks and what it hears of the application's pauses, and runs a game-time
// and a real-time delayed call.
class Watcher : public Behaviour {
 public:
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
  std::vector<bool> pauses;
  bool gameCall = false, realCall = false;

  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// A real-time screen of the platform (the ad card, toasts).
class RealTimeScreen : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
  bool RunsWhileAppPaused() const override { return true; }
};

class AppPauseTest : public ::testing::Test {
 protected:
  AppPauseTest() {
    watcher = ctx.makeObject("Watcher")->AddComponent<Watcher>();
    screen = ctx.makeObject("Screen")->AddComponent<RealTimeScreen>();
    GameObject* crate = ctx.makeObject("Crate");
    crate->transform().SetPosition({0, 50, 0});
    crate->AddComponent<BoxCollider>();
    body = crate->AddComponent<Rigidbody>();
    ctx.frames(2);
  }

  // While the world stands still for `seconds`: nothing of game time moves, real time does.
  void ExpectStandingStill(double seconds, const std::string& why) {
    watcher->updates = watcher->fixedUpdates = watcher->lateUpdates = 0;
    watcher->gameCall = watcher->realCall = false;
    watcher->pauses.clear();
    screen->updates = 0;
    double time = Time::time(), real = Time::realtimeSinceStartup();
    float height = body->transform().position().y;
    Transform& crate = body->transform();
    crate.localScale = Vector3::one();
    watcher->Invoke([this] { watcher->gameCall = true; }, 0.1);
    watcher->InvokeRealtime([this] { watcher->realCall = true; }, 0.1);
    ctx.engine().tweener().Scale(crate, {2, 2, 2}, 0.1f);
    ctx.step(seconds);
    EXPECT_EQ(Time::time(), time) << why;
    EXPECT_GT(Time::realtimeSinceStartup(), real + seconds - 0.01) << why;
    EXPECT_FLOAT_EQ(body->transform().position().y, height) << why << ": physics stepped";
    EXPECT_EQ(watcher->updates + watcher->fixedUpdates + watcher->lateUpdates, 0) << why;
    EXPECT_FALSE(watcher->gameCall) << why;
    EXPECT_FLOAT_EQ(crate.localScale.x, 1) << why << ": a game-time tween ran";
    EXPECT_TRUE(watcher->realCall) << why;
    EXPECT_GT(screen->updates, 0) << why << ": the real-time screen stopped";
  }

  test::SceneTestContext ctx;
  Watcher* watcher = nullptr;
  RealTimeScreen* screen = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(AppPauseTest, TheWorldStandsStillInTheBackgroundAndGoesOnAfter) {
  ctx.engine().SetApplicationPaused(true);
  ExpectStandingStill(1, "in the background");
  ctx.engine().SetApplicationPaused(false);
  EXPECT_EQ(watcher->pauses, std::vector<bool>{false});
  double time = Time::time();
  float height = body->transform().position().y;
  ctx.step(0.5);
  EXPECT_NEAR(Time::time(), time + 0.5, 1e-6);
  EXPECT_LT(body->transform().position().y, height);
  EXPECT_GT(watcher->updates, 0);
  EXPECT_TRUE(watcher->gameCall);
}

// Focus lost holds the world still too, but coming back to the focus is no return from the
// background: only minimising or hiding the window is.
TEST_F(AppPauseTest, OnlyAReturnFromMinimisedOrHiddenCountsAsComingBack) {
  ApplyWindowChange(ctx.engine(), WindowChange::FocusLost);
  ExpectStandingStill(1, "out of focus");
  ApplyWindowChange(ctx.engine(), WindowChange::FocusGained);
  ctx.step(0.1);
  EXPECT_TRUE(watcher->pauses.empty());
  EXPECT_GT(watcher->updates, 0);

  for (auto [away, back] : {std::pair{WindowChange::Minimised, WindowChange::Restored},
                            std::pair{WindowChange::Hidden, WindowChange::Shown}}) {
    ApplyWindowChange(ctx.engine(), WindowChange::FocusLost);
    ApplyWindowChange(ctx.engine(), away);
    ExpectStandingStill(0.5, "minimised or hidden");
    ApplyWindowChange(ctx.engine(), back);
    ApplyWindowChange(ctx.engine(), WindowChange::FocusGained);
    EXPECT_EQ(watcher->pauses, std::vector<bool>{false});
    // A restore from a maximised window is no second return.
    ApplyWindowChange(ctx.engine(), WindowChange::Restored);
    EXPECT_EQ(watcher->pauses, std::vector<bool>{false});
  }
}

}  // namespace
}  // namespace tv
