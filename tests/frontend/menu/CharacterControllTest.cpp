/*
 * Checks how a menu figure picks and starts its animation against the real "Character" controller.
 * MakeFigure builds a figure, one frame lets it start, and the tests then read the state name and
 * time off its Animator. The enum's names double as the controller's state names, and the first
 * test guards that link for the others.
 */
#include "frontend/menu/CharacterControll.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/SceneTestContext.h"

namespace tv {
namespace {

// As a scene builds it: every field set before anything wakes.
CharacterControll* MakeFigure(test::SceneTestContext& ctx, std::vector<AnimCharacter> list,
                              bool dontCallAnim = false) {
  GameObject* figure = ctx.makeObject("Figure");
  figure->SetActive(false);
  figure->AddComponent<Animator>()->controller = AnimatorController::Load("Character");
  auto* character = figure->AddComponent<CharacterControll>();
  character->listAnim = std::move(list);
  character->dontCallAnim = dontCallAnim;
  figure->SetActive(true);
  return character;
}

// A new enum value needs a looping state of the same name in the controller. The length must be
// above zero because the next test divides by it.
TEST(CharacterControllTest, EveryAnimationHasALoopingStateInTheFiguresController) {
  test::SceneTestContext ctx;
  auto controller = AnimatorController::Load("Character");
  ASSERT_TRUE(controller);
  for (const char* name : EnumNames<AnimCharacter>::names) {
    const AnimatorController::State* state = controller->FindState(name);
    ASSERT_TRUE(state) << name;
    EXPECT_TRUE(state->loop) << name;
    EXPECT_GT(state->duration(), 0) << name;
  }
}

TEST(CharacterControllTest, FiguresPlayAListedAnimationFromARandomPointUpToOneAndAHalfTurns) {
  test::SceneTestContext ctx;
  auto controller = AnimatorController::Load("Character");
  ASSERT_TRUE(controller);
  std::set<std::string> played;
  float latest = 0;
  std::set<int> startTenths;
  for (int i = 0; i < 40; ++i) {
    CharacterControll* character = MakeFigure(ctx, {AnimCharacter::Dancing1, AnimCharacter::Sit2});
    ctx.frames(1);
    Animator* animator = character->gameObject().GetComponent<Animator>();
    ASSERT_EQ(character->animControll.get(), animator);
    played.insert(animator->stateName());
    float duration = controller->FindState(animator->stateName())->duration();
    // One frame has gone by since the start.
    float turns = (animator->stateTime() - 0.02f) / duration;
    // The margin of 1e-4 absorbs float rounding from taking the frame off and dividing.
    ASSERT_GE(turns, -1e-4f);
    ASSERT_LE(turns, 1.5f + 1e-4f);
    latest = std::max(latest, turns);
    startTenths.insert(static_cast<int>(turns * 10));
  }
  EXPECT_EQ(played, (std::set<std::string>{"Dancing1", "Sit2"}));
  // With starts spread evenly over 0 to 1.5 turns, a third lie past one turn, so 40 figures should
  // reach there.
  EXPECT_GT(latest, 1.0f);
  // Tenths of a turn give buckets 0 to 15; a fixed or narrow start would fill few of them.
  EXPECT_GT(startTenths.size(), 8u);
}

TEST(CharacterControllTest, AFigureToldToStayStillKeepsItsAnimatorsOwnStart) {
  test::SceneTestContext ctx;
  CharacterControll* character = MakeFigure(ctx, {AnimCharacter::Hulk}, true);
  ctx.frames(1);
  Animator* animator = character->gameObject().GetComponent<Animator>();
  EXPECT_EQ(animator->stateName(), "Hello1");
  // The flag holds back the automatic start, not a direct call.
  character->CallAnim();
  EXPECT_EQ(animator->stateName(), "Hulk");
}

}  // namespace
}  // namespace tv
