#include "modes/replay/LevelRun.h"

#include <gtest/gtest.h>

#include "modes/core/LevelCore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// The least a level controller needs: the level machinery with no mode of its own.
class BareLevel : public LevelCore {
 public:
  BareLevel() : LevelCore(LevelRules{}) {}
  Mode mode() const override { return Mode::Stunts; }
  void LifeLost() override {}
  void ExtraLifeSuccess() override {}
  void LevelFailLives() override {}
  void CallNextLevel() override {}
  void LoadScene(int) override {}

 protected:
  int lastLevel() const override { return 1; }
  void RespawnPlayer() override {}
};

// The level is looked up once and then kept: a kept one that goes away or is switched off must
// give way to the level that is there now.
TEST(LevelRunTest, StartedFollowsTheLevelThatIsThereNow) {
  test::SceneTestContext ctx;
  EXPECT_FALSE(LevelRun::Started()) << "no level";
  auto* first = ctx.makeObject("Level")->AddComponent<BareLevel>();
  EXPECT_FALSE(LevelRun::Started());
  first->useTimer = true;
  EXPECT_TRUE(LevelRun::Started());

  auto* second = ctx.makeObject("NextLevel")->AddComponent<BareLevel>();
  second->GameFinished = true;
  first->SetEnabled(false);
  EXPECT_TRUE(LevelRun::Started()) << "the enabled level, which has finished";
  second->GameFinished = false;
  EXPECT_FALSE(LevelRun::Started());

  // A frame would run the first level's clock out: it has finished instead.
  first->useTimer = false;
  first->GameFinished = true;
  first->SetEnabled(true);
  Destroy(&second->gameObject());
  ctx.frames(1);
  EXPECT_TRUE(LevelRun::Started()) << "the one left";
}

}  // namespace
}  // namespace tv
