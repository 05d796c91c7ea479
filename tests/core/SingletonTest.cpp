/*
 * Checks how singleton components are found, created, kept across scene loads and thinned out when
 * copies appear. Small component classes stand for the different base classes, and a fixture with
 * a "Level" and an empty "Menu" scene reloads them to see which instance survives. The second half
 * runs one component, Slotted, through interchangeable registration functions that share a static
 * slot. The function has to be set before a Slotted wakes, because Awake calls it.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/InstanceConventions.h"
#include "platform/reflect/Reflect.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

// No scene here holds one, so Instance() has to create it.
class SingletonTestAbsent : public Singleton<SingletonTestAbsent> {};

// Carries the number of the scene build that made it, to tell copies apart.
class SingletonTestSceneBound : public Singleton<SingletonTestSceneBound> {
 public:
  // Set by the "Level" builder, where the first build gives 1. A 0 would mean that the component
  // was made some other way.
  int build = 0;
};

class SingletonTestPersistent : public Singleton<SingletonTestPersistent> {
 public:
  // The object moves itself out of the loaded scene as it wakes, so later scene loads leave it in
  // place.
  void Awake() override { DontDestroyOnLoad(&gameObject()); }
};

class SingletonTestKeeper : public SingletonDontDestroyMono<SingletonTestKeeper> {};

class SingletonTestAuto : public SingletonDontDestroyMonoAuto<SingletonTestAuto> {};

// These constants exist for the effect of their initializers, which register each class under a
// name before the tests run. Instance() builds the name of a created object from it, as in
// "SingletonTestAbsent (Singleton)".
[[maybe_unused]] const auto kReflectAbsent = Reflect<SingletonTestAbsent>("SingletonTestAbsent");
[[maybe_unused]] const auto kReflectSceneBound =
    Reflect<SingletonTestSceneBound>("SingletonTestSceneBound");
[[maybe_unused]] const auto kReflectPersistent =
    Reflect<SingletonTestPersistent>("SingletonTestPersistent");
[[maybe_unused]] const auto kReflectKeeper = Reflect<SingletonTestKeeper>("SingletonTestKeeper");
[[maybe_unused]] const auto kReflectAuto = Reflect<SingletonTestAuto>("SingletonTestAuto");

// The callback answers false even on a match, so the walk goes on and duplicates are counted too.
int CountNamed(World& world, const std::string& name) {
  int count = 0;
  world.FindInSceneOrder([&](GameObject& o) {
    count += o.name == name;
    return false;
  });
  return count;
}

// "Level" holds one scene-bound singleton and one keeper; "Menu" is empty.
class SingletonTest : public ::testing::Test {
 protected:
  // The builder lambda runs again at each load of "Level", so every load makes a new Holder and a
  // new Keeper. Loading "Menu" last starts each test in a scene without singletons.
  void SetUp() override {
    ctx.addScene("Level", 1, [this] {
      GameObject* holder = ctx.makeObject("Holder");
      holder->AddComponent<SingletonTestSceneBound>()->build = ++levelBuilds;
      ctx.makeObject("Keeper")->AddComponent<SingletonTestKeeper>();
    });
    ctx.addScene("Menu", 0, [] {});
    ctx.loadNow("Menu");
  }

  World& world() { return ctx.engine().world(); }

  SceneTestContext ctx;
  int levelBuilds = 0;
};

TEST_F(SingletonTest, AbsentClassGetsOneObjectNamedAfterItsRegisteredName) {
  // The world may hold objects already, so the test compares against this count instead of a fixed
  // number.
  const size_t before = world().objectCount();

  SingletonTestAbsent* first = SingletonTestAbsent::Instance();
  SingletonTestAbsent* again = SingletonTestAbsent::Instance();

  ASSERT_NE(first, nullptr);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->gameObject().name, "SingletonTestAbsent (Singleton)");
  EXPECT_EQ(world().objectCount(), before + 1);
  EXPECT_TRUE(first->isActiveAndEnabled());
}

TEST_F(SingletonTest, SceneBoundInstanceFollowsTheSceneAcrossReloads) {
  ctx.loadNow("Level");
  SingletonTestSceneBound* first = SingletonTestSceneBound::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->build, 1);
  // The id is copied out before the reload, because the reload destroys the component behind
  // first. Comparing ids also stays meaningful if the new component should land at the old
  // address.
  const uint64_t firstId = first->GetInstanceID();

  ctx.loadNow("Level");
  SingletonTestSceneBound* second = SingletonTestSceneBound::Instance();

  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_EQ(second->build, 2);
  EXPECT_EQ(second, GameObject::Find("Holder")->GetComponent<SingletonTestSceneBound>());
  // Zero shows that Instance() found the component in the scene both times and created no object
  // of its own.
  EXPECT_EQ(CountNamed(world(), "SingletonTestSceneBound (Singleton)"), 0);
}

TEST_F(SingletonTest, PersistentInstanceIsTheSameObjectAfterASceneSwap) {
  SingletonTestPersistent* first = SingletonTestPersistent::Instance();
  const uint64_t id = first->GetInstanceID();

  // Two loads replace first the scene in which the instance was made and then the one after it.
  ctx.loadNow("Level");
  ctx.loadNow("Menu");

  SingletonTestPersistent* after = SingletonTestPersistent::Instance();
  EXPECT_EQ(after->GetInstanceID(), id);
  EXPECT_FALSE(after->IsDestroyed());
  EXPECT_EQ(CountNamed(world(), "SingletonTestPersistent (Singleton)"), 1);
}

// The outcome is checked right after AddComponent with no frame in between, so the later keeper
// must give way during its own Awake. It takes its whole object along, child included: the Ref to
// the child reads as empty once its target is destroyed.
TEST_F(SingletonTest, LaterKeeperDestroysItsOwnObjectAsItWakes) {
  SingletonTestKeeper* first = ctx.makeObject("First")->AddComponent<SingletonTestKeeper>();
  GameObject* secondObject = ctx.makeObject("Second");
  Ref<GameObject> secondChild = ctx.makeObject("SecondChild", &secondObject->transform());

  secondObject->AddComponent<SingletonTestKeeper>();

  EXPECT_TRUE(secondObject->IsDestroyed());
  EXPECT_FALSE(secondChild);
  EXPECT_EQ(SingletonTestKeeper::Instance(), first);
  EXPECT_EQ(first->gameObject().scene(), GameObject::kDontDestroyScene);
}

TEST_F(SingletonTest, KeeperFromTheFirstLoadOutlivesTheCopiesOfLaterLoads) {
  ctx.loadNow("Level");
  SingletonTestKeeper* original = SingletonTestKeeper::Instance();
  ASSERT_NE(original, nullptr);
  const uint64_t id = original->GetInstanceID();

  // With the load above, "Level" is built three times and makes three Keeper objects. A count of
  // one at the end means that both later copies went, and the unchanged id shows that the first
  // one stayed.
  ctx.loadNow("Level");
  ctx.loadNow("Menu");
  ctx.loadNow("Level");
  ctx.frames(1);

  ASSERT_NE(SingletonTestKeeper::Instance(), nullptr);
  EXPECT_EQ(SingletonTestKeeper::Instance()->GetInstanceID(), id);
  EXPECT_EQ(CountNamed(world(), "Keeper"), 1);
}

TEST_F(SingletonTest, AutoInstanceIsCreatedOnDemandAtTheOriginAndSurvivesLoads) {
  SingletonTestAuto* created = SingletonTestAuto::Instance();

  ASSERT_NE(created, nullptr);
  // Unlike the objects made by Singleton, this one carries the bare registered name with no
  // "(Singleton)" suffix.
  EXPECT_EQ(created->gameObject().name, "SingletonTestAuto");
  EXPECT_EQ(created->transform().localPosition, Vector3::zero());
  EXPECT_EQ(created->gameObject().scene(), GameObject::kDontDestroyScene);

  ctx.loadNow("Level");
  EXPECT_EQ(SingletonTestAuto::Instance(), created);
  EXPECT_EQ(CountNamed(world(), "SingletonTestAuto"), 1);
}

// Registers itself through whichever convention the running case picks.
class Slotted : public Behaviour {
 public:
  // Static, so all copies compete for the same slot. It reads as empty again once the object it
  // refers to is destroyed.
  static inline Ref<Slotted> slot;
  // Must be set before a Slotted wakes, since calling an empty std::function throws.
  static inline std::function<bool(Ref<Slotted>&, Slotted&)> convention;
  // The answer of the convention: false tells this copy that it lost and should stand down.
  bool registered = false;
  void Awake() override { registered = convention(slot, *this); }
};

// One convention with its expected outcome when two copies wake in turn: who holds the slot,
// whether the second object is still there, and whether the winner moves to the scene that loads
// do not clear. PrintTo makes GoogleTest show the name in messages.
struct ConventionCase {
  const char* name;
  std::function<bool(Ref<Slotted>&, Slotted&)> convention;
  bool firstKeepsSlot;
  bool laterCopySurvives;
  bool persistent;
  friend void PrintTo(const ConventionCase& c, std::ostream* os) { *os << c.name; }
};

class ConventionTest : public SingletonTest, public ::testing::WithParamInterface<ConventionCase> {
 protected:
  void SetUp() override {
    SingletonTest::SetUp();
    Slotted::convention = GetParam().convention;
  }
  // The function is static and would otherwise carry over into later tests.
  void TearDown() override { Slotted::convention = nullptr; }

  Slotted* wake(const char* name) { return ctx.makeObject(name)->AddComponent<Slotted>(); }
};

TEST_P(ConventionTest, SlotHoldsTheWinnerAndAnEmptiedSlotIsRetaken) {
  const ConventionCase& c = GetParam();
  Slotted* first = wake("First");
  Slotted* second = wake("Second");
  // Settle may destroy the second object, so its survival is read through a Ref, which then turns
  // empty, and not through the raw pointer.
  Ref<GameObject> secondObject = &second->gameObject();
  ctx.engine().Settle();

  // Where the second copy is destroyed the first one wins, so winner points to a living component
  // in all four cases.
  Slotted* winner = c.firstKeepsSlot ? first : second;
  EXPECT_EQ(Slotted::slot.get(), winner);
  EXPECT_EQ(static_cast<bool>(secondObject), c.laterCopySurvives);
  const int expectedScene = c.persistent ? GameObject::kDontDestroyScene : 0;
  EXPECT_EQ(winner->gameObject().scene(), expectedScene);

  Destroy(&first->gameObject());
  // For FirstWinsPersistent the Ref is empty by now and this passes null.
  Destroy(secondObject.get());
  ctx.engine().Settle();
  EXPECT_FALSE(Slotted::slot);

  Slotted* third = wake("Third");
  EXPECT_EQ(Slotted::slot.get(), third);
}

// Adapts the convention to the bool signature that Slotted::convention needs. The answer is true
// because this convention tells no copy to stand down; the same holds for the two wrappers below.
bool FirstWins(Ref<Slotted>& slot, Slotted& self) {
  instance::FirstWins(slot, self);
  return true;
}
bool LastWins(Ref<Slotted>& slot, Slotted& self) {
  instance::LastWins(slot, self);
  return true;
}
bool KeepLater(Ref<Slotted>& slot, Slotted& self) {
  instance::FirstWinsPersistentKeepLater(slot, self);
  return true;
}

// The flags are firstKeepsSlot, laterCopySurvives and persistent. LastWins, for example, has
// false, true, false: the slot moves to the second copy, both objects live on, and the winner
// stays in the ordinary scene. The lambda turns the case name into the test name, so names must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Conventions, ConventionTest,
    ::testing::Values(ConventionCase{"FirstWins", FirstWins, true, true, false},
                      ConventionCase{"LastWins", LastWins, false, true, false},
                      ConventionCase{"FirstWinsPersistent", instance::FirstWinsPersistent<Slotted>,
                                     true, false, true},
                      ConventionCase{"FirstWinsPersistentKeepLater", KeepLater, true, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

// This runs on the plain fixture, so the convention is set and cleared by hand. The flags are read
// before anything settles, while the later component can still be reached.
TEST_F(SingletonTest, FirstWinsPersistentTellsTheLaterCopyToStandDown) {
  Slotted::convention = instance::FirstWinsPersistent<Slotted>;
  Slotted* first = ctx.makeObject("First")->AddComponent<Slotted>();
  Slotted* later = ctx.makeObject("Later")->AddComponent<Slotted>();
  Slotted::convention = nullptr;

  EXPECT_TRUE(first->registered);
  EXPECT_FALSE(later->registered);
}

}  // namespace
}  // namespace tv
