/*
 * Checks that coins taken in the derby come back on a free place and that no two share one. Make
 * lays out places and coins, Reset takes a coin, and stepping the clock past ten seconds brings it
 * back. ExpectConsistent then compares the coin's number, the group's listCoin and the coin's
 * position, which must agree.
 */
#include "modes/derby/CoinDerbyParent.h"

#include <gtest/gtest.h>

#include <set>

#include "modes/derby/CoinDerby.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

// A group of `coins` coins over `places` places laid along x.
class CoinDerbyParentTest : public ::testing::Test {
 protected:
  // The coins are made outside the holder, so the places are its only children. Place p stands at
  // x = 5p, which lets a coin's position be checked from its number: number 3 means x = 15.
  CoinDerbyParent& Make(int coins, int places) {
    GameObject* holder = ctx.makeObject("Coins");
    for (int p = 0; p < places; ++p)
      ctx.makeObject("Place" + std::to_string(p), &holder->transform())
          ->transform()
          .SetPosition({static_cast<float>(p) * 5, 1, 0});
    auto* group = holder->AddComponent<CoinDerbyParent>();
    for (int c = 0; c < coins; ++c) {
      GameObject* coin = ctx.makeObject("Coin" + std::to_string(c));
      coin->AddComponent<CoinDerby>()->parentCoin = holder;
      group->coin.emplace_back(coin);
    }
    ctx.frames(1);
    return *group;
  }

  // Every placed coin sits on the place its number names, and holds that place alone.
  static void ExpectConsistent(const CoinDerbyParent& group) {
    std::set<int> taken;
    for (auto& ref : group.coin) {
      GameObject* c = ref.get();
      if (!c->activeSelf()) continue;
      int n = c->GetComponent<CoinDerby>()->number;
      ASSERT_GE(n, 0);
      EXPECT_TRUE(taken.insert(n).second) << "two coins on place " << n;
      EXPECT_EQ(group.listCoin[static_cast<size_t>(n)].get(), c);
      EXPECT_FLOAT_EQ(c->transform().position().x, static_cast<float>(n) * 5);
    }
  }

  SceneTestContext ctx;
};

// With four coins on four places, the place just left is the only free one, so the coin must
// return to it.
TEST_F(CoinDerbyParentTest, AsManyCoinsAsPlacesEachComeBackToThePlaceTheyLeft) {
  CoinDerbyParent& group = Make(4, 4);
  ExpectConsistent(group);
  for (auto& ref : group.coin) {
    GameObject* c = ref.get();
    int before = c->GetComponent<CoinDerby>()->number;
    c->GetComponent<CoinDerby>()->Reset();
    EXPECT_FALSE(c->activeSelf());
    EXPECT_FALSE(group.listCoin[static_cast<size_t>(before)]);
    // The wait is 10 s: still off at 9.9, back by 10.1.
    ctx.step(9.9);
    EXPECT_FALSE(c->activeSelf());
    ctx.step(0.2);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->GetComponent<CoinDerby>()->number, before);
    ExpectConsistent(group);
  }
}

TEST_F(CoinDerbyParentTest, ATakenCoinFreesThePlaceItWasMovedTo) {
  CoinDerbyParent& group = Make(2, 5);
  GameObject* c = group.coin[0].get();
  for (int round = 0; round < 6; ++round) {
    c->GetComponent<CoinDerby>()->Reset();
    // The other coin keeps its place, so 5 - 1 = 4 must be empty. A place not released after an
    // earlier move would leave 3.
    int free = 0;
    for (auto& entry : group.listCoin) free += entry ? 0 : 1;
    EXPECT_EQ(free, 4);
    ctx.step(10.1);
    ExpectConsistent(group);
  }
}

}  // namespace
}  // namespace tv
