/*
 * Pins down the order in which a scene calls the hooks of its behaviours, from Awake to OnDestroy.
 * Recorder components write a line per hook into a HookLog, and the tests build objects, run
 * frames and compare the lines. Take returns the lines and empties the log, so calling it after
 * the setup limits the next comparison to what follows; lines() only looks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "support/HookLog.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::HookLog;
using test::Recorder;
using test::SceneTestContext;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  // Outside a batch and under an active parent, the Recorder wakes during this call, so its Awake
  // and OnEnable lines are already in the log on return.
  Recorder* record(std::string name, Transform* parent = nullptr) {
    return ctx.makeObject(std::move(name), parent)->AddComponent<Recorder>();
  }

  // Declared before ctx, so the log is built before the scene and destroyed after it. A hook that
  // runs while the scene is torn down still finds it.
  HookLog log;
  SceneTestContext ctx;
};

// Reads a field in Awake, to show whether the builder's values were in place by then.
class FieldReader : public Behaviour {
 public:
  int configured = 0;
  // -1 tells a behaviour that never woke from one that woke and saw the default 0.
  int seenInAwake = -1;
  void Awake() override { seenInAwake = configured; }
};

TEST_F(LifecycleTest, BatchWakesParentsBeforeChildrenOnceItCloses) {
  World& world = ctx.engine().world();
  world.BeginBatch();
  // Children are created first, so creation order alone would wake them first.
  GameObject* grandchild = ctx.makeObject("Grandchild");
  GameObject* child = ctx.makeObject("Child");
  GameObject* root = ctx.makeObject("Root");
  grandchild->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  root->AddComponent<Recorder>()->label = "Root1";
  root->AddComponent<Recorder>()->label = "Root2";
  auto* reader = root->AddComponent<FieldReader>();
  // Set after AddComponent has returned. Awake can see the 7 only because the open batch holds it
  // back.
  reader->configured = 7;
  child->transform().SetParent(&root->transform());
  grandchild->transform().SetParent(&child->transform());
  EXPECT_THAT(log.lines(), IsEmpty());

  world.EndBatch();

  // Each behaviour gets Awake and OnEnable together before the next one wakes, and those on one
  // object go in the order they were added. The reader writes no lines, so it is checked by its
  // field.
  EXPECT_THAT(log.Take(), ElementsAre("Root1.Awake", "Root1.OnEnable", "Root2.Awake",
                                      "Root2.OnEnable", "Child.Awake", "Child.OnEnable",
                                      "Grandchild.Awake", "Grandchild.OnEnable"));
  EXPECT_EQ(reader->seenInAwake, 7);
}

TEST_F(LifecycleTest, BehaviourAddedInABatchToAnOlderObjectWakesWhenItCloses) {
  GameObject* older = ctx.makeObject("Older");
  older->AddComponent<Recorder>()->label = "Before";
  // "Before" has already woken. With its lines dropped here, a second wake when the batch closes
  // would show up below.
  log.Take();
  World& world = ctx.engine().world();

  world.BeginBatch();
  older->AddComponent<Recorder>()->label = "During";
  ctx.makeObject("Fresh", &older->transform())->AddComponent<Recorder>();
  EXPECT_THAT(log.lines(), IsEmpty());
  world.EndBatch();

  EXPECT_THAT(log.Take(),
              ElementsAre("During.Awake", "During.OnEnable", "Fresh.Awake", "Fresh.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectInABatchWakesOnlyWhenActivated) {
  World& world = ctx.engine().world();
  world.BeginBatch();
  GameObject* root = ctx.makeObject("Root");
  root->AddComponent<Recorder>();
  GameObject* hidden = ctx.makeObject("Hidden", &root->transform());
  hidden->AddComponent<Recorder>();
  // Deactivated after the Recorder was added but before the batch closes, so no hook has run yet
  // and EndBatch must pass it over.
  hidden->SetActive(false);
  world.EndBatch();
  EXPECT_THAT(log.Take(), ElementsAre("Root.Awake", "Root.OnEnable"));

  hidden->SetActive(true);
  EXPECT_THAT(log.Take(), ElementsAre("Hidden.Awake", "Hidden.OnEnable"));
}

TEST_F(LifecycleTest, AddComponentOutsideABatchWakesAtOnce) {
  record("Live");
  EXPECT_THAT(log.Take(), ElementsAre("Live.Awake", "Live.OnEnable"));

  GameObject* inactive = ctx.makeObject("Inactive");
  inactive->SetActive(false);
  inactive->AddComponent<Recorder>();
  EXPECT_THAT(log.lines(), IsEmpty());
  inactive->SetActive(true);
  EXPECT_THAT(log.Take(), ElementsAre("Inactive.Awake", "Inactive.OnEnable"));
}

TEST_F(LifecycleTest, FrameRunsStartOnceThenFixedUpdateUpdateLateUpdate) {
  record("A");
  log.Take();

  ctx.frames(1);
  // A frame of the test context advances game time by one fixed step at normal scale, hence
  // exactly one FixedUpdate.
  EXPECT_THAT(log.Take(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
  ctx.frames(1);
  EXPECT_THAT(log.Take(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsBeforeItsFirstStage) {
  Recorder* spawner = record("Spawner");
  ctx.frames(1);
  spawner->onNextUpdate = [this] { record("Spawned"); };
  log.Take();

  ctx.frames(1);
  // The new object wakes inside the spawner's Update. It gets no Update in this frame, and its
  // Start runs just before the next stage, LateUpdate.
  EXPECT_THAT(log.Take(), ElementsAre("Spawner.FixedUpdate", "Spawner.Update", "Spawned.Awake",
                                      "Spawned.OnEnable", "Spawned.Start", "Spawner.LateUpdate",
                                      "Spawned.LateUpdate"));
  ctx.frames(1);
  EXPECT_THAT(log.Take(),
              ElementsAre("Spawner.FixedUpdate", "Spawned.FixedUpdate", "Spawner.Update",
                          "Spawned.Update", "Spawner.LateUpdate", "Spawned.LateUpdate"));
}

struct TimeScaleCase {
  double scale;
  int frames;
  // Fixed steps expected over all the frames together: ten frames at scale 0.5 hold five steps of
  // game time, and at scale 2 they hold twenty.
  size_t fixedUpdates;
  friend void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << "scale " << c.scale; }
};

class PhysicsTicksTest : public LifecycleTest,
                         public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(PhysicsTicksTest, FixedUpdateFollowsGameTimeWhileUpdateRunsEveryFrame) {
  const TimeScaleCase& c = GetParam();
  record("A");
  // Gets Start out of the way at normal scale, so the counts below hold running frames only.
  ctx.frames(1);
  Time::SetTimeScale(static_cast<float>(c.scale));
  log.Take();

  ctx.frames(c.frames);

  EXPECT_EQ(log.Of("FixedUpdate").size(), c.fixedUpdates);
  EXPECT_EQ(log.Of("Update").size(), static_cast<size_t>(c.frames));
  EXPECT_EQ(log.Of("LateUpdate").size(), static_cast<size_t>(c.frames));
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsTicksTest,
                         ::testing::Values(TimeScaleCase{0, 10, 0}, TimeScaleCase{1, 10, 10},
                                           TimeScaleCase{0.5, 10, 5}, TimeScaleCase{2, 10, 20}));

TEST_F(LifecycleTest, FixedUpdateResumesWhenTimeScaleReturns) {
  record("A");
  Time::SetTimeScale(0);
  ctx.frames(5);
  EXPECT_THAT(log.Of("FixedUpdate"), IsEmpty());

  Time::SetTimeScale(1);
  log.Take();
  // The five frames at scale 0 added no game time. One FixedUpdate follows, with no burst to catch
  // up.
  ctx.frames(1);
  EXPECT_THAT(log.Take(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

struct DisableCase {
  const char* name;
  // Receives both objects so that every row fits one signature, and each row uses just one of
  // them. A plain function pointer suffices because the lambdas capture nothing.
  void (*turn)(GameObject& parent, Recorder& child, bool on);
  friend void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.name; }
};

class DisableTest : public LifecycleTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(DisableTest, DisablingPausesHooksAndReEnablingNeverWakesOrStartsAgain) {
  GameObject* parent = ctx.makeObject("Parent");
  Recorder* child = record("Child", &parent->transform());
  ctx.frames(1);
  log.Take();

  GetParam().turn(*parent, *child, false);
  // Whichever switch was used, the child hears exactly one OnDisable, at once and not at the next
  // frame.
  EXPECT_THAT(log.Take(), ElementsAre("Child.OnDisable"));
  EXPECT_FALSE(child->isActiveAndEnabled());
  ctx.frames(2);
  EXPECT_THAT(log.lines(), IsEmpty());

  GetParam().turn(*parent, *child, true);
  EXPECT_THAT(log.Take(), ElementsAre("Child.OnEnable"));
  ctx.frames(1);
  EXPECT_THAT(log.Take(), ElementsAre("Child.FixedUpdate", "Child.Update", "Child.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DisableTest,
    ::testing::Values(DisableCase{"OwnObject", [](GameObject&, Recorder& child,
                                                  bool on) { child.gameObject().SetActive(on); }},
                      DisableCase{"ParentObject", [](GameObject& parent, Recorder&,
                                                     bool on) { parent.SetActive(on); }},
                      DisableCase{"Behaviour", [](GameObject&, Recorder& child,
                                                  bool on) { child.SetEnabled(on); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LifecycleTest, ReparentingAcrossAnInactiveParentDisablesAndWakes) {
  GameObject* hidden = ctx.makeObject("Hidden");
  hidden->SetActive(false);
  GameObject* shown = ctx.makeObject("Shown");
  Recorder* moved = record("Moved");
  // Created under an inactive parent, so its Recorder has not woken when the first frame runs.
  GameObject* waiting = ctx.makeObject("Waiting", &hidden->transform());
  waiting->AddComponent<Recorder>();
  ctx.frames(1);
  log.Take();

  moved->transform().SetParent(&hidden->transform());
  waiting->transform().SetParent(&shown->transform());

  // Both moves take effect inside SetParent. Moved was awake and only loses its enabled state,
  // while Waiting becomes active for the first time and wakes.
  EXPECT_THAT(log.Take(), ElementsAre("Moved.OnDisable", "Waiting.Awake", "Waiting.OnEnable"));
  ctx.frames(1);
  EXPECT_THAT(log.Take(), ElementsAre("Waiting.Start", "Waiting.FixedUpdate", "Waiting.Update",
                                      "Waiting.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
  Recorder* a = record("A");
  a->SetEnabled(false);
  ctx.frames(2);
  // There is no Start although two frames ran. It stays owed until a frame finds the behaviour
  // enabled.
  EXPECT_THAT(log.Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));

  a->SetEnabled(true);
  ctx.frames(1);
  EXPECT_THAT(log.Take(),
              ElementsAre("A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyRunsItsHooksAtTheEndOfTheStageChildrenFirst) {
  Recorder* killer = record("Killer");
  GameObject* parent = ctx.makeObject("Parent");
  parent->AddComponent<Recorder>();
  GameObject* child = ctx.makeObject("Child", &parent->transform());
  child->AddComponent<Recorder>();
  record("Later");
  ctx.frames(1);
  log.Take();

  killer->onNextUpdate = [parent] {
    Destroy(parent);
    HookLog::Add("Destroy called");
  };
  ctx.frames(1);

  // Parent and Child get no Update although Destroy came earlier in that same stage, while Later
  // still gets its own. Their hooks wait until the stage ends and run before LateUpdate, with
  // OnDisable ahead of OnDestroy on each object.
  EXPECT_THAT(log.Take(),
              ElementsAre("Killer.FixedUpdate", "Parent.FixedUpdate", "Child.FixedUpdate",
                          "Later.FixedUpdate", "Killer.Update", "Destroy called", "Later.Update",
                          "Child.OnDisable", "Child.OnDestroy", "Parent.OnDisable",
                          "Parent.OnDestroy", "Killer.LateUpdate", "Later.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingOneBehaviourLeavesTheRestOfItsObject) {
  GameObject* object = ctx.makeObject("Object");
  Recorder* doomed = object->AddComponent<Recorder>();
  doomed->label = "Doomed";
  object->AddComponent<Recorder>()->label = "Kept";
  ctx.frames(1);
  log.Take();

  Destroy(doomed);
  // GetComponent skips the doomed behaviour straight away, though its destroy hooks have not run
  // yet.
  EXPECT_EQ(object->GetComponent<Recorder>()->label, "Kept");
  // Completes pending destruction without running a frame, so no frame hooks mix into the log.
  ctx.engine().Settle();
  EXPECT_THAT(log.Take(), ElementsAre("Doomed.OnDisable", "Doomed.OnDestroy"));
  ctx.frames(1);
  EXPECT_THAT(log.Take(), ElementsAre("Kept.FixedUpdate", "Kept.Update", "Kept.LateUpdate"));
}

// OnDisable and OnDestroy are owed only to a behaviour that had its Awake.
TEST_F(LifecycleTest, NeverWokenBehaviourGetsNoDestroyHooks) {
  GameObject* inactive = ctx.makeObject("Inactive");
  inactive->SetActive(false);
  inactive->AddComponent<Recorder>();

  Destroy(inactive);
  ctx.engine().Settle();

  EXPECT_THAT(log.lines(), IsEmpty());
}

}  // namespace
}  // namespace tv
