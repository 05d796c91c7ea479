#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "modes/stunt/IngameManager.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Every stunt level's intro flight is short and ends by itself: the timer starts, without a
// skip, in under 8 s.
TEST(IntroFlightTest, EveryIntroEndsByItselfInUnderEightSeconds) {
  test::SceneTestContext ctx;
  ctx.installGame();
  KeyValueStore::SetInt(GameManager::TutShow, 1);
  for (int level = 1; level <= 20; ++level) {
    KeyValueStore::SetInt(GameManager::CurrentLevel, level);
    ctx.loadNow("Game");
    GameManager::Instance()->currentMode = Mode::Stunts;
    ctx.frames(1);
    IngameManager* manager = IngameManager::Instance();
    ASSERT_EQ(manager->currentLevel, level);
    double t = 0;
    for (; t < 8 && !manager->useTimer; t += 0.1) ctx.step(0.1);
    EXPECT_TRUE(manager->useTimer) << "level " << level << ": the intro still flies after 8 s";
  }
}

}  // namespace
}  // namespace tv
