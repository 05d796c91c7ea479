/*
 * Checks that Behaviour can tell from a class which per-frame hooks it or a parent overrides, and
 * that a frame calls just those hooks. Pausing the application must still reach behaviours without
 * any per-frame hook. The test classes append to one shared list, which is cleared before each
 * measured step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

std::vector<std::string> calls;

// Overrides no per-frame hook, only the pause reaction.
struct Quiet : Behaviour {
  // Resuming would push an empty string, so an unexpected resume call shows up as an extra entry.
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "quiet paused" : ""); }
};
struct Ticking : Behaviour {
  void Update() override { calls.push_back("ticking update"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "ticking paused" : ""); }
};
// Inherits its parent's Update without declaring one.
struct TickingChild : Ticking {};
struct Late : Behaviour {
  void FixedUpdate() override { calls.push_back("late fixed"); }
  void LateUpdate() override { calls.push_back("late late"); }
};

TEST(FrameHooks, AClassCountsTheHooksItOrItsParentsOverride) {
  EXPECT_EQ(Behaviour::FrameHooksOf<Quiet>(), 0);
  EXPECT_EQ(Behaviour::FrameHooksOf<Ticking>(), Behaviour::kUpdate);
  EXPECT_EQ(Behaviour::FrameHooksOf<TickingChild>(), Behaviour::kUpdate);
  EXPECT_EQ(Behaviour::FrameHooksOf<Late>(), Behaviour::kFixedUpdate | Behaviour::kLateUpdate);
}

TEST(FrameHooks, FramesCallOnlyTheOverriddenHooksAndEveryBehaviourHearsOfAPause) {
  SceneTestContext ctx;
  GameObject* o = ctx.makeObject("O");
  o->AddComponent<Quiet>();
  o->AddComponent<TickingChild>();
  o->AddComponent<Late>();
  ctx.step(0.02);
  calls.clear();
  ctx.step(0.02);
  // The order follows the stages, not the order of adding: Late was added last, yet its
  // FixedUpdate comes first.
  EXPECT_EQ(calls, (std::vector<std::string>{"late fixed", "ticking update", "late late"}));
  calls.clear();
  ctx.engine().SetApplicationPaused(true);
  // Late does not override the pause reaction and so leaves no entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"quiet paused", "ticking paused"}));
}

}  // namespace
}  // namespace tv
