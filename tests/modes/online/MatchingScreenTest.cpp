/*
 * Checks that the matching screen mirrors the scoreboard's cards in its own slots. Cards are added
 * under the board, a frame is run, and then the slots and the counter text are read back.
 */
#include "modes/online/MatchingScreen.h"

#include <gtest/gtest.h>

#include "modes/online/ProfileCards.h"
#include "platform/resources/Resources.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(MatchingScreenTest, ShowsTheJoinedPlayersInScoreboardOrderAndCountsThem) {
  test::SceneTestContext ctx;
  GameObject* board = ctx.makeObject("Scoreboard");
  GameObject* screen = ctx.makeObject("MatchingScreen");
  auto* matching = screen->AddComponent<MatchingScreen>();
  matching->scoreboard = &board->transform();
  matching->textCount = ctx.makeObject("Count", &screen->transform())->AddComponent<Text>();
  for (int i = 0; i < 3; ++i) matching->slots.emplace_back(test::MakeCard(&screen->transform()));

  ctx.frames(1);
  EXPECT_EQ(matching->textCount->text, "0 / 3");
  for (const auto& slot : matching->slots) EXPECT_FALSE(slot->gameObject().activeSelf());

  auto flag = std::make_shared<Sprite>("Flags/fr_64", "");
  // These cards go under the board, not the screen. The next frame has to bring name and flag over
  // to slots 0 and 1 in the order the cards were made, and leave slot 2 hidden.
  test::MakeCard(&board->transform())->CallStart("You", nullptr);
  test::MakeCard(&board->transform())->CallStart("Hugo Lemaire", flag);
  ctx.frames(1);
  EXPECT_EQ(matching->textCount->text, "2 / 3");
  EXPECT_TRUE(matching->slots[0]->gameObject().activeSelf());
  EXPECT_EQ(matching->slots[0]->textName->text, "You");
  EXPECT_EQ(matching->slots[1]->textName->text, "Hugo Lemaire");
  EXPECT_EQ(matching->slots[1]->imageFlag->sprite, flag);
  EXPECT_FALSE(matching->slots[2]->gameObject().activeSelf());
}

}  // namespace
}  // namespace tv
