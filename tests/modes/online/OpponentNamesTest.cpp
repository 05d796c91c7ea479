/*
 * Checks how opponents get their names from the game manager's list. Each draw adds its name to
 * the caller's used list, which keeps later draws different. Repeated entries count as one name,
 * and once the different ones run out, numbered names take over and each is logged.
 */
#include "modes/online/OpponentNames.h"

#include <gtest/gtest.h>

#include <set>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

struct Names {
  test::SceneTestContext ctx;
  // Declared after ctx, so the context is built before the instance is fetched.
  GameManager& game = *GameManager::Instance();
  std::vector<std::string> log;

  explicit Names(std::vector<std::string> list) {
    game.listNameAICar = std::move(list);
    ctx.engine().log().AddReceiver([this](const std::string& line) { log.push_back(line); });
  }
};

TEST(OpponentNamesTest, FiveDrawsGiveFiveDifferentNamesOfTheList) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Names names({"Ann", "Bo", "Cy", "Dee", "Eve", "Fay"});
    names.ctx.engine().random().Seed(seed);
    std::vector<std::string> used;
    for (int i = 0; i < 5; ++i) OpponentNames::Next(used);
    ASSERT_EQ(used.size(), 5u);
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()).size(), 5u) << "seed " << seed;
    // The listed names have two or three letters and a numbered one such as "Player 1" has eight,
    // so the length shows that no fallback was used.
    for (const std::string& name : used) EXPECT_TRUE(name.size() == 2 || name.size() == 3) << name;
    EXPECT_TRUE(names.log.empty());
  }
}

TEST(OpponentNamesTest, ListWithExactlyAsManyNamesAsOpponentsGivesThemAll) {
  Names names({"Ann", "Bo", "Ann", "Cy", "Bo"});
  std::vector<std::string> used;
  for (int i = 0; i < 3; ++i) OpponentNames::Next(used);
  EXPECT_EQ(std::set<std::string>(used.begin(), used.end()),
            (std::set<std::string>{"Ann", "Bo", "Cy"}));
}

TEST(OpponentNamesTest, TooFewDifferentNamesAreFilledWithNumberedOnesAndLogged) {
  Names names({"Ann", "Ann", "Bo"});
  std::vector<std::string> used;
  for (int i = 0; i < 5; ++i) OpponentNames::Next(used);
  EXPECT_EQ(std::set<std::string>(used.begin(), used.begin() + 2),
            (std::set<std::string>{"Ann", "Bo"}));
  // The number is the new name's place in the used list: with two names taken, the next is Player
  // 3.
  EXPECT_EQ(used[2], "Player 3");
  EXPECT_EQ(used[3], "Player 4");
  EXPECT_EQ(used[4], "Player 5");
  EXPECT_EQ(names.log.size(), 3u);
  EXPECT_EQ(names.log[0], "not enough opponent names, using Player 3");
}

TEST(OpponentNamesTest, AnEmptyListStillNamesEveryOpponent) {
  Names names({});
  std::vector<std::string> used{"Player 1"};
  EXPECT_EQ(OpponentNames::Next(used), "Player 2");
  EXPECT_EQ(OpponentNames::Next(used), "Player 3");
}

}  // namespace
}  // namespace tv
