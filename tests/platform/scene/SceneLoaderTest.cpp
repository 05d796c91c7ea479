/*
 * Loads small scenes through the scene loader and compares the order in which their objects' hooks
 * run with the order expected. Each scene is a root with one child, and a Recorder on both writes
 * every hook it receives to a shared log. Requests come either from outside a frame, where Settle
 * carries out the whole change at once, or from inside an Update, where the old scene goes at the
 * end of that frame and the new one is built at the start of the next. Tests empty the log with
 * Take before the stretch they want to examine, while Of picks out one kind of entry and leaves
 * the log as it is.
 */
#include "platform/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "support/HookLog.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::HookLog;
using test::Recorder;
using test::SceneTestContext;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two scenes, "Old" and "New", each with one recording object named after its scene.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, index] : {std::pair{"Old", 1}, std::pair{"New", 2}, std::pair{"Other", 3}}) {
      // The builder runs later and possibly more than once, so it keeps its own copy of the scene
      // name.
      ctx.addScene(name, index, [this, scene = std::string(name)] {
        GameObject* root = ctx.makeObject(scene);
        // Adding the component runs Awake and OnEnable at once, so the root's pair is logged
        // before the child exists.
        root->AddComponent<Recorder>();
        ctx.makeObject(scene + "Child", &root->transform())->AddComponent<Recorder>();
      });
    }
    ctx.loadNow("Old");
    // One full frame gets the Start hooks of the old scene out of the way; Take then empties the
    // log, so each test begins with a scene that is already running.
    ctx.frames(1);
    log.Take();
  }

  SceneLoader& scenes() { return ctx.engine().scenes(); }
  // Asks for a load from inside the Update stage of the old scene's root.
  void loadFromUpdate(std::function<void()> request) {
    // The request is stored and runs during the next frame, so a test has to call frames()
    // afterwards. "Old" must still be loaded here.
    GameObject::Find("Old")->GetComponent<Recorder>()->onNextUpdate = std::move(request);
  }

  // Declared before ctx and so destroyed after it: the log is still alive while ctx is torn down.
  HookLog log;
  SceneTestContext ctx;
};

TEST_F(SceneLoaderTest, LoadReplacesTheOldSceneWithTheNewOne) {
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
  Ref<GameObject> old = GameObject::Find("Old");

  ASSERT_TRUE(scenes().Load("New"));
  ctx.engine().Settle();

  // Teardown goes from child to parent, with OnDisable ahead of OnDestroy, and is complete before
  // the first new object wakes. No Start or Update appears, because Settle runs no frame.
  EXPECT_THAT(log.Take(), ElementsAre("OldChild.OnDisable", "OldChild.OnDestroy", "Old.OnDisable",
                                      "Old.OnDestroy", "New.Awake", "New.OnEnable",
                                      "NewChild.Awake", "NewChild.OnEnable"));
  EXPECT_FALSE(old);
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "New");
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 2);
  EXPECT_EQ(GameObject::Find("New")->scene(), 2);
}

TEST_F(SceneLoaderTest, ReloadingTheActiveSceneBuildsItAfresh) {
  // The rebuilt root has the same name, so only this reference can tell the old object from the
  // new one.
  Ref<GameObject> first = GameObject::Find("Old");

  ctx.loadNow("Old");

  EXPECT_FALSE(first);
  ASSERT_NE(GameObject::Find("Old"), nullptr);
  EXPECT_THAT(log.Of("Awake"), ElementsAre("Old.Awake", "OldChild.Awake"));
  EXPECT_THAT(log.Of("OnDestroy"), ElementsAre("OldChild.OnDestroy", "Old.OnDestroy"));
}

TEST_F(SceneLoaderTest, ObjectsMarkedToSurviveAreLeftAlone) {
  GameObject* keeper = ctx.makeObject("Keeper");
  keeper->AddComponent<Recorder>();
  GameObject* keptChild = ctx.makeObject("KeptChild", &keeper->transform());
  GameObject* runtime = ctx.makeObject("Runtime");
  // The mark is set on the child, yet the checks below find the parent kept too: it reaches the
  // whole tree up to its root. "Runtime" is not marked and goes with the scene.
  DontDestroyOnLoad(keptChild);
  log.Take();
  Ref<GameObject> runtimeRef = runtime;

  ctx.loadNow("New");
  // A second load shows that the mark lasts beyond the first change of scene.
  ctx.loadNow("Other");
  ctx.frames(1);

  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("KeptChild"), keptChild);
  EXPECT_EQ(keeper->scene(), GameObject::kDontDestroyScene);
  EXPECT_EQ(keptChild->scene(), GameObject::kDontDestroyScene);
  EXPECT_FALSE(runtimeRef);
  EXPECT_THAT(log.Of("OnDestroy"), ::testing::Not(::testing::Contains("Keeper.OnDestroy")));
  EXPECT_THAT(log.Of("Update"), ::testing::Contains("Keeper.Update"));
}

struct RequestCase {
  const char* name;
  void (*request)();
  // Makes GoogleTest print the case's name in its messages in place of the raw bytes of the
  // struct.
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class InFrameLoadTest : public SceneLoaderTest,
                        public ::testing::WithParamInterface<RequestCase> {};

TEST_P(InFrameLoadTest, TearsDownAtTheEndOfTheFrameAndBuildsAtTheStartOfTheNext) {
  loadFromUpdate(GetParam().request);

  ctx.frames(1);
  // The request comes in the middle of Old.Update, but the frame is finished first: the child's
  // Update and both LateUpdates still run before anything is torn down.
  EXPECT_THAT(log.Take(), ElementsAre("Old.FixedUpdate", "OldChild.FixedUpdate", "Old.Update",
                                      "OldChild.Update", "Old.LateUpdate", "OldChild.LateUpdate",
                                      "OldChild.OnDisable", "OldChild.OnDestroy", "Old.OnDisable",
                                      "Old.OnDestroy"));
  // Between the two frames neither scene exists, and the load counts as pending until the build.
  EXPECT_TRUE(scenes().loadPending());
  EXPECT_EQ(GameObject::Find("New"), nullptr);

  ctx.frames(1);
  // Building comes before the stages of the same frame, so the new objects get Start, FixedUpdate,
  // Update and LateUpdate in their very first frame.
  EXPECT_THAT(log.Take(), ElementsAre("New.Awake", "New.OnEnable", "NewChild.Awake",
                                      "NewChild.OnEnable", "New.Start", "NewChild.Start",
                                      "New.FixedUpdate", "NewChild.FixedUpdate", "New.Update",
                                      "NewChild.Update", "New.LateUpdate", "NewChild.LateUpdate"));
  EXPECT_FALSE(scenes().loadPending());
}

// Three ways of asking must give the same order of hooks; 2 is the index of "New" from SetUp. The
// last argument names each test after its case, and such names have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Requests, InFrameLoadTest,
    ::testing::Values(RequestCase{"Load", [] { SceneManager::LoadScene("New"); }},
                      RequestCase{"LoadByIndex", [] { SceneManager::LoadScene(2); }},
                      RequestCase{"LoadAsync", [] { SceneManager::LoadSceneAsync("New"); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SceneLoaderTest, AsyncLoadIsDoneAfterTheNextFrameAndRunsItsCallbacksOnce) {
  std::shared_ptr<AsyncOperation> op;
  // Starts as true so that the check below also fails if the request never ran.
  bool doneRightAfterRequest = true;
  loadFromUpdate([&] {
    op = SceneManager::LoadSceneAsync("New");
    doneRightAfterRequest = op->isDone;
    op->completed.push_back([] { HookLog::Add("op.completed"); });
  });

  ctx.frames(1);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(doneRightAfterRequest);
  EXPECT_FALSE(op->isDone);
  EXPECT_THAT(log.Take(), ::testing::Not(::testing::Contains("op.completed")));

  ctx.frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1);
  // The new scene is awake when the callbacks run, and has not started yet.
  EXPECT_THAT(log.Take(),
              ElementsAre("New.Awake", "New.OnEnable", "NewChild.Awake", "NewChild.OnEnable",
                          "op.completed", "New.Start", "NewChild.Start", "New.FixedUpdate",
                          "NewChild.FixedUpdate", "New.Update", "NewChild.Update", "New.LateUpdate",
                          "NewChild.LateUpdate"));
  // The log was emptied just before, so a callback run a second time would show up here.
  ctx.frames(2);
  EXPECT_THAT(log.Of("completed"), IsEmpty());
}

// A scene asked to be made ready is prepared a step at the start of each frame from the next
// on, before the objects' hooks (so that the frame asking stays light), until it is ready; asked
// twice, it still takes one step a frame; the current scene stays as it is.
TEST_F(SceneLoaderTest, PreparingASceneTakesAStepAtEachFrameStartUntilReady) {
  int steps = 0;
  scenes().Register(
      "Ready", 4, [] { HookLog::Add("Ready.build"); },
      [&steps] {
        HookLog::Add("Ready.prepare");
        // The step reports whether the scene is ready: false the first time and true the second,
        // so it takes exactly two frames.
        return ++steps == 2;
      });
  bool asked = false;
  loadFromUpdate([&] {
    // The second request is made only if the first was accepted, so true means that both were.
    asked = SceneManager::PrepareScene("Ready") && SceneManager::PrepareScene("Ready");
    HookLog::Add("asked");
  });

  ctx.frames(1);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(scenes().preparing());
  EXPECT_THAT(log.Take(), ::testing::Not(::testing::Contains("Ready.prepare")));
  ctx.frames(1);
  EXPECT_THAT(log.Take(),
              ElementsAre("Ready.prepare", "Old.FixedUpdate", "OldChild.FixedUpdate", "Old.Update",
                          "OldChild.Update", "Old.LateUpdate", "OldChild.LateUpdate"));
  // The first step returned false, so the scene still counts as being prepared.
  EXPECT_TRUE(scenes().preparing());
  ctx.frames(1);
  EXPECT_THAT(log.Of("prepare"), ElementsAre("Ready.prepare"));
  EXPECT_FALSE(scenes().preparing());
  log.Take();
  ctx.frames(2);
  EXPECT_THAT(log.Of("prepare"), IsEmpty());
  // Preparing does not switch scenes; the build function runs only with the load further down.
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Old");

  // A scene with nothing to read ahead is still one that can be asked for; a missing one is not.
  EXPECT_TRUE(scenes().Prepare("New"));
  EXPECT_FALSE(scenes().Prepare("Missing"));
  ctx.loadNow("Ready");
  EXPECT_THAT(log.Take(), ::testing::Contains("Ready.build"));
}

// A behaviour whose OnDestroy leaves an object behind in the scene that is going away.
class LeavesLitter : public Behaviour {
 public:
  void OnDestroy() override { GameObject::Create("Litter"); }
};

TEST_F(SceneLoaderTest, ObjectsCreatedWhileTheOldSceneIsTornDownGoWithIt) {
  // The root is the last to receive OnDestroy, so the litter appears when the rest of the old
  // scene has already been through its hooks. The teardown has to pick up such latecomers as well.
  GameObject::Find("Old")->AddComponent<LeavesLitter>();

  ASSERT_TRUE(scenes().Load("New"));
  ctx.engine().Settle();

  EXPECT_EQ(GameObject::Find("Litter"), nullptr);
  EXPECT_NE(GameObject::Find("New"), nullptr);
}

TEST_F(SceneLoaderTest, LastRequestInAFrameWins) {
  loadFromUpdate([] {
    SceneManager::LoadScene("New");
    SceneManager::LoadScene("Other");
  });

  // One frame to tear down and one to build. The log then shows that "New" was never built, not
  // even for a moment.
  ctx.frames(2);

  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Other");
  EXPECT_EQ(GameObject::Find("New"), nullptr);
  EXPECT_THAT(log.Of("Awake"), ElementsAre("Other.Awake", "OtherChild.Awake"));
}

TEST_F(SceneLoaderTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
  std::vector<std::string> lines;
  ctx.engine().log().AddReceiver([&](const std::string& line) { lines.push_back(line); });

  EXPECT_FALSE(scenes().Load("Missing"));
  EXPECT_FALSE(SceneManager::LoadScene(99));
  EXPECT_FALSE(scenes().loadPending());
  ctx.frames(2);

  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Old");
  EXPECT_NE(GameObject::Find("Old"), nullptr);
  EXPECT_THAT(log.Of("OnDestroy"), IsEmpty());
  // One line for each refusal, the one by name and the one by index.
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace tv
