/*
 * Runs tweens through whole frames of a scene test context and checks their values, their
 * completion callbacks and how they end early. A tween is started with a target or a setter, a
 * duration and a completion; the frames then feed it time until it ends on its exact end value,
 * its object is destroyed or it is killed. Only the first of these calls the completion. The tests
 * count completions in the fixture or in locals, which the callbacks capture by reference.
 */
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/time/Time.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

// Start and end points for which start + (end - start) * 1 is not exactly the end in float.
constexpr Vector3 kFrom{2.5f, -3.7f, 12.34f};
constexpr Vector3 kTo{0.3f, 1.1f, 0.1f};

class TweenerTest : public ::testing::Test {
 protected:
  Tweener& tweener() { return ctx.engine().tweener(); }

  SceneTestContext ctx;
  int completions = 0;
};

struct TargetCase {
  const char* name;
  // Starts a tween of one second towards kTo, so one test body can serve every kind of tween.
  TweenId (*start)(Tweener& tweener, Transform& target, std::function<void()> done);
  // Reads back the property that the row's tween writes, as the kinds do not all write the same
  // one.
  Vector3 (*read)(const Transform& target);
  friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class TweenTargetTest : public TweenerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TweenTargetTest, EndsExactlyOnTheTargetAndCompletesOnce) {
  Transform& target = ctx.makeObject("Target")->transform();
  // Both properties get the start value because the body does not know which of them the row will
  // animate.
  target.localPosition = kFrom;
  target.localScale = kFrom;
  GetParam().start(tweener(), target, [this] { ++completions; });

  ctx.step(0.5);
  // Halfway the value must have left the start without being at the end, which rules out a tween
  // that jumps or does not move.
  EXPECT_NE(GetParam().read(target), kTo);
  EXPECT_NE(GetParam().read(target), kFrom);
  EXPECT_EQ(completions, 0);

  ctx.step(0.5);
  // The extra frame gives room for rounding: fifty frame times added in floating point may come
  // out just short of 1 s.
  ctx.frames(1);
  EXPECT_EQ(GetParam().read(target), kTo);
  EXPECT_EQ(completions, 1);

  // Another full second shows that a finished tween neither writes again nor reports its
  // completion a second time.
  ctx.step(1);
  EXPECT_EQ(GetParam().read(target), kTo);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweener().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenTargetTest,
    ::testing::Values(TargetCase{"Move",
                                 [](Tweener& tw, Transform& target, std::function<void()> done) {
                                   return tw.Move(target, kTo, 1, std::move(done));
                                 },
                                 [](const Transform& target) { return target.position(); }},
                      TargetCase{"MoveLocal",
                                 [](Tweener& tw, Transform& target, std::function<void()> done) {
                                   return tw.MoveLocal(target, kTo, 1, std::move(done));
                                 },
                                 [](const Transform& target) { return target.localPosition; }},
                      TargetCase{"Scale",
                                 [](Tweener& tw, Transform& target, std::function<void()> done) {
                                   // This curve overshoots its target and comes back, so landing
                                   // exactly on kTo is not a matter of approaching it from one
                                   // side.
                                   return tw.Scale(target, kTo, 1, std::move(done),
                                                   {.ease = Ease::OutBack});
                                 },
                                 [](const Transform& target) { return target.localScale; }},
                      TargetCase{"Value",
                                 [](Tweener& tw, Transform& target, std::function<void()> done) {
                                   return tw.Value(kFrom.x, kTo.x, 1,
                                                   [&target](float v) {
                                                     // Only x is tweened. Taking y and z from kTo at
                                                     // every call lets the test compare the whole vector,
                                                     // which then equals kTo just when x does.
                                                     target.localPosition = {v, kTo.y, kTo.z};
                                                   },
                                                   std::move(done), nullptr,
                                                   {.ease = Ease::InOutQuad});
                                 },
                                 [](const Transform& target) { return target.localPosition; }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TweenerTest, TweenOnADestroyedObjectEndsWithoutItsCompletion) {
  GameObject* moved = ctx.makeObject("Moved");
  GameObject* owner = ctx.makeObject("Owner");
  std::vector<float> values;
  // Move is bound to the object whose transform it moves; Value has only a setter, so it is bound
  // through the owner passed as its last argument.
  tweener().Move(moved->transform(), kTo, 1, [this] { ++completions; });
  tweener().Value(
      0, 1, 1, [&](float v) { values.push_back(v); }, [this] { ++completions; }, owner);
  ctx.step(0.5);
  // Taken before the objects go, so the later comparison shows that the setter was not called
  // again, not even with the end value.
  const size_t valuesBefore = values.size();

  Destroy(moved);
  Destroy(owner);
  ctx.step(1);

  EXPECT_EQ(completions, 0);
  EXPECT_EQ(values.size(), valuesBefore);
  EXPECT_EQ(tweener().runningCount(), 0u);
}

TEST_F(TweenerTest, RealtimeTweenRunsWhileGameTimeIsFrozen) {
  Time::SetTimeScale(0);
  // Starts outside the tweened range of 0 to 1, so a setter that was never called would show up as
  // -1.
  float game = -1, real = -1;
  bool gameDone = false, realDone = false;
  tweener().Value(
      0, 1, 1, [&](float v) { game = v; }, [&] { gameDone = true; });
  tweener().Value(
      0, 1, 1, [&](float v) { real = v; }, [&] { realDone = true; }, nullptr, {.realtime = true});

  ctx.step(0.5);
  // Half of the second has passed, so the value should be near 0.5; the margin of 0.1 leaves room
  // for a frame more or less.
  EXPECT_GT(real, 0.4f);
  EXPECT_LT(real, 0.6f);
  ctx.step(0.5);
  ctx.frames(1);

  EXPECT_EQ(real, 1);
  EXPECT_TRUE(realDone);
  // Reads 0 and not the initial -1, so the frozen tween does call its setter but stays at its
  // start value.
  EXPECT_EQ(game, 0);
  EXPECT_FALSE(gameDone);

  Time::SetTimeScale(1);
  // The game-time tween gets its whole second only now, as nothing was counted while time was
  // frozen.
  ctx.step(1);
  ctx.frames(1);
  EXPECT_EQ(game, 1);
  EXPECT_TRUE(gameDone);
}

TEST_F(TweenerTest, TweensStartedFromTheLastValueBeginNextFrame) {
  std::vector<float> started;
  // Lasts a single 0.02 s frame, so its first update already delivers the end value and starts the
  // others from inside the tweener's own update.
  tweener().Value(
      0, 1, 0.02f,
      [&](float v) {
        // Only the end value may start the new tweens; starting them on an earlier call as well
        // would spoil the count of 64.
        if (v != 1) return;
        // Enough new tweens that the finishing one's storage has to grow under it.
        for (int i = 0; i < 64; ++i)
          tweener().Value(0, 1, 1, [&started](float w) { started.push_back(w); });
      },
      [this] { ++completions; });

  ctx.frames(1);
  // None of the new tweens may be updated in the frame that created them, while the one that
  // started them must still complete.
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(completions, 1);
  ctx.frames(1);
  // Exactly one call from each of the 64 tweens after their first frame, so none was lost or
  // updated twice.
  EXPECT_EQ(started.size(), 64u);
}

TEST_F(TweenerTest, KilledTweenStopsWhereItIsWithoutCompleting) {
  Transform& target = ctx.makeObject("Target")->transform();
  TweenId id = tweener().MoveLocal(target, kTo, 1, [this] { ++completions; });
  ctx.step(0.5);

  tweener().Kill(id);
  // Read after Kill, so the comparison below is about the frames that follow: they must not move
  // the target any further.
  const Vector3 stoppedAt = target.localPosition;
  ctx.step(1);

  EXPECT_FALSE(tweener().IsRunning(id));
  EXPECT_EQ(target.localPosition, stoppedAt);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace tv
