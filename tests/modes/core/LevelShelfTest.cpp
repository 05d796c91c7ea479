#include "modes/core/LevelShelf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "modes/core/LevelCore.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

// The level objects the scene's shelf has built, in order, with whether each is active.
std::vector<std::string> Built() {
  std::vector<std::string> names;
  GameObject* levels = GameObject::Find("Levels");
  if (!levels) return names;
  for (Transform* level : levels->transform().children())
    names.push_back(level->gameObject().name + (level->gameObject().activeSelf() ? "" : " (off)"));
  return names;
}

LevelCore* Controller() {
  return static_cast<LevelCore*>(Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<LevelCore*>(&b) != nullptr; }));
}

// The scene opened with a stored level, once its first frame has run.
void Open(SceneTestContext& ctx, const char* scene, int stored) {
  KeyValueStore::SetInt(GameManager::TutShow, 1);
  KeyValueStore::SetInt(GameManager::CurrentLevel, stored);
  ctx.loadNow(scene);
  ctx.frames(1);
}

struct Opening {
  const char* scene;
  int stored;         // "CurrentLevel" as the menu (or an old save) left it
  const char* built;  // the one level object the scene must hold
  int played;         // the controller's level
  int levels;         // the levels the scene knows of, built or not
};

class LevelShelfOpens : public ::testing::TestWithParam<Opening> {};

// A level scene builds the level its controller plays and none of the others, while it still
// knows how many there are; a stored level it does not have plays the first.
TEST_P(LevelShelfOpens, OnlyThePlayedLevel) {
  const Opening& o = GetParam();
  SceneTestContext ctx;
  ctx.installGame();
  Open(ctx, o.scene, o.stored);
  EXPECT_EQ(Built(), std::vector<std::string>{o.built});
  LevelCore* controller = Controller();
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->currentLevel, o.played);
  EXPECT_EQ(controller->shelvedLevels(), o.levels);
  EXPECT_TRUE(controller->spawnPoint) << "the level's record set the start";
}

INSTANTIATE_TEST_SUITE_P(EveryLevelScene, LevelShelfOpens,
                         ::testing::Values(Opening{"Game", 7, "Level7", 7, 20},
                                           Opening{"Game", 20, "Level20", 20, 20},
                                           Opening{"Game", 21, "Level1", 1, 20},
                                           Opening{"Game", -3, "Level1", 1, 20},
                                           Opening{"SecondMode", 12, "Level12", 12, 20},
                                           Opening{"SecondMode", 0, "Level1", 1, 20},
                                           Opening{"SecondModeTrial", 20, "Level20", 20, 20},
                                           Opening{"DerbyMode", 6, "Arena6", 6, 8},
                                           Opening{"DerbyMode", 8, "Arena0", 0, 8},
                                           Opening{"DerbyModeTrial", 4, "Arena4", 4, 8},
                                           Opening{"DerbyModeOnline", 1, "Arena5", 5, 8}));

struct Leaving {
  const char* scene;
  int stored;
  bool next;          // the next-level button, else restart
  const char* built;  // after the scene has loaded again
};

class LevelShelfReloads : public ::testing::TestWithParam<Leaving> {};

// The next-level and restart buttons reload the scene, which then builds the level they chose.
TEST_P(LevelShelfReloads, BuildTheChosenLevel) {
  const Leaving& l = GetParam();
  SceneTestContext ctx;
  ctx.installGame();
  Open(ctx, l.scene, l.stored);
  ASSERT_TRUE(Controller());
  if (l.next)
    Controller()->CallNextLevel();
  else
    Controller()->RestartLevel();
  ctx.frames(3);
  EXPECT_EQ(Built(), std::vector<std::string>{l.built});
}

INSTANTIATE_TEST_SUITE_P(EveryLevelScene, LevelShelfReloads,
                         ::testing::Values(Leaving{"Game", 3, true, "Level4"},
                                           Leaving{"Game", 9, false, "Level9"},
                                           Leaving{"SecondMode", 5, true, "Level6"},
                                           Leaving{"SecondMode", 11, false, "Level11"},
                                           Leaving{"DerbyMode", 2, true, "Arena3"},
                                           Leaving{"DerbyMode", 7, false, "Arena7"}));

}  // namespace
}  // namespace tv
