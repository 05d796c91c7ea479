/*
 * Drives coroutines and delayed calls frame by frame through a scene test context and checks when
 * they resume and what ends them. A sequence is started on a behaviour, runs at once up to its
 * first wait, and is then resumed by the scheduler as frames pass. The coroutines report through
 * pointers to locals of the test, so those locals have to outlive the frames being run. Exact
 * frame counts rest on a frame of 0.02 s, which makes one second 50 frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/task/Scheduler.h"
#include "platform/time/Time.h"
#include "support/HookLog.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;
using ::testing::ElementsAre;

// Flags its own destruction, to show that a stopped sequence's frame really went.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

// Adds nothing to Behaviour; the tests just need a concrete component to own sequences and delayed
// calls.
class Host : public Behaviour {};

class SchedulerTest : public ::testing::Test {
 protected:
  Host* makeHost(const char* name = "Host") { return ctx.makeObject(name)->AddComponent<Host>(); }
  Scheduler& scheduler() { return ctx.engine().scheduler(); }

  SceneTestContext ctx;
};

Co WaitThenCount(bool realtime, double seconds, int* resumed) {
  if (realtime)
    co_await WaitRealtime(seconds);
  else
    co_await Wait(seconds);
  // Reached only after the wait is over, so the counter tells a resumed sequence from one still
  // waiting.
  ++*resumed;
}

struct WaitCase {
  const char* name;
  bool realtime;
  double scale;
  // Follows from the 1 s wait and 0.02 s frames: 1 / 0.02 = 50 at full speed, and 100 at half
  // speed because each frame then adds only 0.01 s of game time.
  int framesToResume;  // 0: never
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitTest : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, ResumesOnItsOwnClock) {
  const WaitCase& c = GetParam();
  Time::SetTimeScale(static_cast<float>(c.scale));
  int resumed = 0;
  makeHost()->StartCoroutine(WaitThenCount(c.realtime, 1.0, &resumed));

  if (c.framesToResume == 0) {
    // Four times the 50 frames an unfrozen wait takes. The sequence must still be counted as
    // running, which tells a wait that is held from one that was dropped.
    ctx.frames(200);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(scheduler().runningCount(), 1u);
    return;
  }
  // Stopping one frame short and then adding a single frame pins the exact frame, so resuming
  // early fails as well as resuming late.
  ctx.frames(c.framesToResume - 1);
  EXPECT_EQ(resumed, 0);
  ctx.frames(1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(scheduler().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitTest,
                         ::testing::Values(WaitCase{"GameTime", false, 1, 50},
                                           WaitCase{"GameTimeHalfSpeed", false, 0.5, 100},
                                           WaitCase{"GameTimeFrozen", false, 0, 0},
                                           WaitCase{"RealTimeHalfSpeed", true, 0.5, 50},
                                           WaitCase{"RealTimeFrozen", true, 0, 50}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SchedulerTest, FrozenGameTimeWaitContinuesOnceTimeRunsAgain) {
  Time::SetTimeScale(0);
  int resumed = 0;
  makeHost()->StartCoroutine(WaitThenCount(false, 1.0, &resumed));
  // Three seconds pass in frames while game time stands still. None of it may count towards the
  // wait, so the full 50 frames are still needed afterwards.
  ctx.step(3);

  Time::SetTimeScale(1);
  ctx.frames(49);
  EXPECT_EQ(resumed, 0);
  ctx.frames(1);
  EXPECT_EQ(resumed, 1);
}

// Records before it waits, so the first entry is the frame in which the sequence was started and
// the last wait adds no entry.
Co RecordFrames(int count, std::vector<long>* frames) {
  for (int i = 0; i < count; ++i) {
    frames->push_back(Time::frameCount());
    co_await NextFrame();
  }
}

TEST_F(SchedulerTest, NextFrameResumesExactlyOneFrameLater) {
  std::vector<long> frames;
  auto* host = ctx.makeObject("Host")->AddComponent<test::Recorder>();
  ctx.frames(2);
  // Starts the sequence from inside an update. Two frames have gone by, so this happens in frame
  // 3, and a wait begun there must not end in that same frame.
  host->onNextUpdate = [&] { host->StartCoroutine(RecordFrames(3, &frames)); };

  ctx.frames(5);

  EXPECT_THAT(frames, ElementsAre(3, 4, 5));
}

TEST_F(SchedulerTest, NextFrameFromOutsideAFrameResumesInTheComingOne) {
  std::vector<long> frames;
  ctx.frames(2);
  // Started between frames, the first step runs immediately and records 2, the last finished
  // frame. Its wait then ends in the very next frame, which records 3.
  makeHost()->StartCoroutine(RecordFrames(2, &frames));
  ctx.frames(3);

  EXPECT_THAT(frames, ElementsAre(2, 3));
}

// Has no wait at all, which covers awaiting a sequence that is over within the step that began it.
Co Instant(std::vector<std::string>* log) {
  log->push_back("instant");
  co_return;
}

Co Inner(std::vector<std::string>* log) {
  log->push_back("inner start");
  co_await NextFrame();
  log->push_back("inner end");
}

Co Middle(std::vector<std::string>* log) {
  co_await Inner(log);
  log->push_back("middle end");
}

Co Outer(std::vector<std::string>* log) {
  log->push_back("outer start");
  co_await Instant(log);
  co_await Middle(log);
  log->push_back("outer after");
  co_await NextFrame();
  log->push_back("outer end");
}

TEST_F(SchedulerTest, AwaitedSequencesContinueTheOuterOneWhenTheyEnd) {
  std::vector<std::string> log;
  makeHost()->StartCoroutine(Outer(&log));
  EXPECT_THAT(log, ElementsAre("outer start", "instant", "inner start"));

  // One frame carries the log through three sequences: Inner ends, which continues Middle, whose
  // end continues Outer up to its own NextFrame. No extra frame is spent on returning to the
  // awaiting sequence.
  ctx.frames(1);
  EXPECT_THAT(log, ElementsAre("outer start", "instant", "inner start", "inner end", "middle end",
                               "outer after"));
  EXPECT_EQ(scheduler().runningCount(), 1u);

  ctx.frames(1);
  EXPECT_EQ(log.back(), "outer end");
  EXPECT_EQ(scheduler().runningCount(), 0u);
}

// Never returns by itself, so the guard's destructor can run only when the suspended frame is
// destroyed. The first step counts at the start and each later one after a frame.
Co GuardedLoop(bool* innerGone, int* steps) {
  Guard guard{innerGone};
  while (true) {
    ++*steps;
    co_await NextFrame();
  }
}

// Awaits the loop while holding its own guard, so a stop has to take down both the awaited frame
// and the one awaiting it.
Co GuardedNest(bool* outerGone, bool* innerGone, int* steps) {
  Guard guard{outerGone};
  co_await GuardedLoop(innerGone, steps);
}

struct StopCase {
  const char* name;
  // Plain function pointers suffice because the lambdas in the table capture nothing; everything
  // they need is reached through the host.
  void (*stop)(Host& host);
  void (*undo)(Host& host);  // null when the stop cannot be undone
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class StopTest : public SchedulerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, SequenceEndsWithItsBehaviourAndItsFrameGoes) {
  bool outerGone = false, innerGone = false;
  int steps = 0;
  Host* host = makeHost();
  host->StartCoroutine(GuardedNest(&outerGone, &innerGone, &steps));
  ctx.frames(2);
  // One step at the start plus one for each of the two frames.
  ASSERT_EQ(steps, 3);

  GetParam().stop(*host);
  // Checking a frame later gives the same answer for ways that act at once and for ways that take
  // effect by the next frame.
  ctx.frames(1);

  EXPECT_TRUE(outerGone);
  EXPECT_TRUE(innerGone);
  EXPECT_EQ(scheduler().runningCount(), 0u);
  // Enabling or activating the behaviour again must not revive the sequence, so the step count has
  // to stay at 3 through three more frames.
  if (GetParam().undo) {
    GetParam().undo(*host);
    ctx.frames(3);
  }
  EXPECT_EQ(steps, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(
        StopCase{"Disabled", [](Host& h) { h.SetEnabled(false); },
                 [](Host& h) { h.SetEnabled(true); }},
        StopCase{"Deactivated", [](Host& h) { h.gameObject().SetActive(false); },
                 [](Host& h) { h.gameObject().SetActive(true); }},
        StopCase{"ParentDeactivated",
                 [](Host& h) {
                   // The parent exists just for this row; the undo finds it again through the
                   // host's transform. The host's own active flag is left alone, so only the
                   // hierarchy makes it inactive.
                   auto* parent = GameObject::Create("Parent");
                   h.transform().SetParent(&parent->transform());
                   parent->SetActive(false);
                 },
                 [](Host& h) { h.transform().parent()->gameObject().SetActive(true); }},
        StopCase{"ObjectDestroyed", [](Host& h) { Destroy(&h.gameObject()); }, nullptr},
        StopCase{"BehaviourDestroyed", [](Host& h) { Destroy(&h); }, nullptr},
        StopCase{"StopAllCoroutines", [](Host& h) { h.StopAllCoroutines(); }, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SchedulerTest, StoppingOneSequenceLeavesTheOthers) {
  bool firstGone = false, secondGone = false;
  int firstSteps = 0, secondSteps = 0;
  Host* host = makeHost();
  CoId first = host->StartCoroutine(GuardedLoop(&firstGone, &firstSteps));
  CoId second = host->StartCoroutine(GuardedLoop(&secondGone, &secondSteps));

  // Stopped before any frame has run, the first sequence keeps the single step from its start,
  // while the second reaches 1 + 2 = 3.
  host->StopCoroutine(first);
  ctx.frames(2);

  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(scheduler().IsRunning(first));
  EXPECT_FALSE(secondGone);
  EXPECT_TRUE(scheduler().IsRunning(second));
  EXPECT_EQ(firstSteps, 1);
  EXPECT_EQ(secondSteps, 3);

  // No frame is run before the checks that follow, so stopping from outside has to destroy the
  // frame and retire the id immediately.
  host->StopAllCoroutines();
  EXPECT_TRUE(secondGone);
  EXPECT_FALSE(scheduler().IsRunning(second));
}

TEST_F(SchedulerTest, InactiveBehaviourCannotStartASequence) {
  Host* host = makeHost();
  host->SetEnabled(false);
  int steps = 0;
  bool gone = false;

  // An id of 0 means nothing was started. The step count staying 0 shows that not even the part
  // before the first wait ran.
  EXPECT_EQ(host->StartCoroutine(GuardedLoop(&gone, &steps)), 0u);
  ctx.frames(2);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(scheduler().runningCount(), 0u);
}

// Stops all of the behaviour's sequences from within an awaited one, while its caller is suspended
// on it. The second increment would show that the stop was ignored.
Co StopFromInner(Behaviour* self, int* stepsAfterStop) {
  co_await NextFrame();
  self->StopAllCoroutines();
  ++*stepsAfterStop;
  co_await NextFrame();
  ++*stepsAfterStop;
}

Co StopsItself(Behaviour* self, bool fromInner, bool* gone, int* stepsAfterStop) {
  Guard guard{gone};
  if (fromInner) {
    co_await StopFromInner(self, stepsAfterStop);
  } else {
    co_await NextFrame();
    self->StopAllCoroutines();
    ++*stepsAfterStop;
    co_await NextFrame();
  }
  // Must not be reached in either form: it would raise the count above 1, whether the awaited
  // sequence had wrongly returned or the wait had wrongly ended.
  ++*stepsAfterStop;
}

class SelfStopTest : public SchedulerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelfStopTest, SequenceStoppingItselfFinishesItsStepAndGoes) {
  bool gone = false;
  int stepsAfterStop = 0;
  Host* host = makeHost();
  host->StartCoroutine(StopsItself(host, GetParam(), &gone, &stepsAfterStop));

  // The first frame resumes the sequence, which stops itself and counts once. The other frames
  // give it the chance to go on wrongly.
  ctx.frames(4);

  // The running step cannot be cut short; it ends at its next wait.
  EXPECT_EQ(stepsAfterStop, 1);
  EXPECT_TRUE(gone);
  EXPECT_EQ(scheduler().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depth, SelfStopTest, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "FromInner" : "FromOuter"; });

TEST_F(SchedulerTest, InvokeFiresOnceAfterItsDelayOnGameTime) {
  int calls = 0;
  Host* host = makeHost();
  host->Invoke([&] { ++calls; }, 0.5, "tick");
  EXPECT_TRUE(host->IsInvoking("tick"));

  // The delay of 0.5 s is 25 frames of 0.02 s, so nothing may fire in 24 and the next one must
  // fire.
  ctx.frames(24);
  EXPECT_EQ(calls, 0);
  ctx.frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->IsInvoking("tick"));
  ctx.step(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, InvokeWaitsWhileTimeIsFrozenButRealtimeOneDoesNot) {
  int gameCalls = 0, realCalls = 0;
  Host* host = makeHost();
  Time::SetTimeScale(0);
  host->Invoke([&] { ++gameCalls; }, 0.5);
  host->InvokeRealtime([&] { ++realCalls; }, 0.5);

  // Two seconds is four times the delay, yet only the realtime call may fire. The game-time call
  // still has its whole 0.5 s ahead when time runs again.
  ctx.step(2);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realCalls, 1);

  Time::SetTimeScale(1);
  ctx.step(0.5);
  EXPECT_EQ(gameCalls, 1);
}

TEST_F(SchedulerTest, CancelInvokeByKeyLeavesOtherKeys) {
  std::vector<std::string> fired;
  Host* host = makeHost();
  host->Invoke([&] { fired.push_back("a"); }, 0.2, "a");
  host->Invoke([&] { fired.push_back("b"); }, 0.2, "b");

  host->CancelInvoke("a");
  EXPECT_FALSE(host->IsInvoking("a"));
  // Without a key the question covers every pending call, so "b" alone keeps it true.
  EXPECT_TRUE(host->IsInvoking());
  ctx.step(1);

  EXPECT_THAT(fired, ElementsAre("b"));
}

TEST_F(SchedulerTest, InvokeIsDroppedWhenCancelledOrItsBehaviourIsDestroyed) {
  int calls = 0;
  Host* cancelled = makeHost("Cancelled");
  Host* destroyed = makeHost("Destroyed");
  cancelled->Invoke([&] { ++calls; }, 0.2, "x");
  // Has no key, so the CancelInvoke without arguments below is shown to drop keyed and unkeyed
  // calls alike.
  cancelled->Invoke([&] { ++calls; }, 0.3);
  destroyed->Invoke([&] { ++calls; }, 0.2);

  cancelled->CancelInvoke();
  Destroy(&destroyed->gameObject());
  ctx.step(1);

  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(cancelled->IsInvoking());
}

TEST_F(SchedulerTest, InvokeKeepsRunningWhileItsBehaviourIsDisabled) {
  int calls = 0;
  Host* host = makeHost();
  host->Invoke([&] { ++calls; }, 0.2);
  // Disabling ends a behaviour's coroutines but not its delayed calls, so this one still fires.
  host->SetEnabled(false);

  ctx.step(1);

  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tv
