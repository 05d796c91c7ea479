#include "platform/core/LiveLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

class Sought : public Behaviour {};
class Other : public Behaviour {};

// Two objects holding the behaviour looked for, in scene order, after one holding another class.
struct Scene {
  Scene() {
    ctx.makeObject("Unrelated")->AddComponent<Other>();
    first = ctx.makeObject("First")->AddComponent<Sought>();
    second = ctx.makeObject("Second")->AddComponent<Sought>();
  }
  Sought* Found() { return lookup.Get(ctx.engine().world()); }

  SceneTestContext ctx;
  LiveLookup<Sought> lookup;
  Sought* first = nullptr;
  Sought* second = nullptr;
};

TEST(LiveLookup, AnswersTheFirstLiveOneInSceneOrderAndKeepsAnsweringIt) {
  Scene s;
  EXPECT_EQ(s.Found(), s.first);
  EXPECT_EQ(s.Found(), s.first);
  s.ctx.frames(2);
  EXPECT_EQ(s.Found(), s.first);
}

// Each change that takes the answer away, and what the next question finds.
TEST(LiveLookup, FindsAgainOnceTheAnswerStopsBeingLive) {
  struct Case {
    const char* change;
    std::function<void(Scene&)> apply;
  };
  const Case cases[] = {
      {"destroyed", [](Scene& t) { Destroy(&t.first->gameObject()); }},
      {"destroyed at once", [](Scene& t) { DestroyImmediate(&t.first->gameObject()); }},
      {"behaviour destroyed", [](Scene& t) { Destroy(t.first); }},
      {"object deactivated", [](Scene& t) { t.first->gameObject().SetActive(false); }},
      {"behaviour disabled", [](Scene& t) { t.first->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Scene t;
    ASSERT_EQ(t.Found(), t.first);
    c.apply(t);
    EXPECT_EQ(t.Found(), t.second);
    t.ctx.frames(1);
    EXPECT_EQ(t.Found(), t.second);
  }
}

TEST(LiveLookup, AMissIsAskedAgainOnceOneGoesLive) {
  Scene s;
  s.first->gameObject().SetActive(false);
  s.second->SetEnabled(false);
  EXPECT_EQ(s.Found(), nullptr);
  EXPECT_EQ(s.Found(), nullptr);

  s.second->SetEnabled(true);
  EXPECT_EQ(s.Found(), s.second);
  s.first->gameObject().SetActive(true);
  EXPECT_EQ(s.Found(), s.first);

  Sought* late = s.ctx.makeObject("Late")->AddComponent<Sought>();
  Destroy(&s.first->gameObject());
  Destroy(&s.second->gameObject());
  EXPECT_EQ(s.Found(), late);
}

// A lookup kept in a static outlives the game it first asked: the next game's world is asked
// afresh, even when it holds exactly as many objects in the same places.
TEST(LiveLookup, AnotherWorldIsAskedAfresh) {
  LiveLookup<Sought> lookup;
  for (int run = 0; run < 2; ++run) {
    SceneTestContext ctx;
    Sought* sought = ctx.makeObject("Only")->AddComponent<Sought>();
    EXPECT_EQ(lookup.Get(ctx.engine().world()), sought) << "run " << run;
  }
}

}  // namespace
}  // namespace tv
