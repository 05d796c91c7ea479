/*
 * Checks the timed effects of the heads-up display: a score counting up, a countdown, a single
 * flying coin and a row of coins sent off in turn. Each test builds its objects in a fresh
 * context, starts the effect by hand, then advances frames or seconds and reads the visible state.
 * The chosen times fall clearly between two events, so that frame rounding does not matter.
 */
#include <gtest/gtest.h>

#include "effects/CoinFlight.h"
#include "effects/EffectCoin.h"
#include "effects/EffectUpScore.h"
#include "modes/core/TimeFinished.h"
#include "platform/time/Time.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(EffectUpScoreTest, CountsUpInTwelveStepsAndEndsOnTheScore) {
  test::SceneTestContext ctx;
  GameObject* o = ctx.makeObject("Points");
  auto* text = o->AddComponent<Text>();
  text->color = Color::white();
  text->fontSize = 30;
  auto* effect = o->AddComponent<EffectUpScore>();
  ctx.frames(1);
  effect->StartEffect(100, 50);
  std::vector<std::string> shown;
  int biggest = 0;
  // The effect moves one step a frame. It climbs from 50 by fives: 55 after the first frame, 50 +
  // 11 x 5 = 105 after the eleventh, and the twelfth sets the exact score of 100.
  for (int i = 0; i < 12; ++i) {
    ctx.frames(1);
    shown.push_back(text->text);
    biggest = std::max(biggest, text->fontSize);
  }
  EXPECT_EQ(shown.front(), "55");
  // Past the target for a moment, then exactly on it, at the old look.
  EXPECT_EQ(shown[10], "105");
  EXPECT_EQ(shown.back(), "100");
  EXPECT_FALSE(effect->mesEffect);
  EXPECT_EQ(biggest, 35);
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_EQ(text->color, Color::white());
}

TEST(TimeFinishedTest, CountsDownOnRealTimeWhileTheGameIsFrozen) {
  test::SceneTestContext ctx;
  GameObject* popup = ctx.makeObject("Popup");
  GameObject* cancel = ctx.makeObject("Cancel", &popup->transform());
  GameObject* count = ctx.makeObject("Count", &popup->transform());
  auto* countdown = popup->AddComponent<TimeFinished>();
  countdown->btnCancel = cancel;
  countdown->txtCountDown = count->AddComponent<Text>();
  // With the time scale at 0 scaled time stands still, so only a countdown on real time can move.
  Time::SetTimeScale(0);
  countdown->CallStart();
  EXPECT_FALSE(cancel->activeSelf());
  EXPECT_EQ(countdown->txtCountDown->text, "5");
  // Two whole seconds have passed after 2.5 s, leaving 5 - 2 = 3. The next step brings the total
  // to 5.1 s, just past the end.
  ctx.step(2.5);
  EXPECT_EQ(countdown->txtCountDown->text, "3");
  EXPECT_FALSE(cancel->activeSelf());
  ctx.step(2.6);
  EXPECT_EQ(countdown->txtCountDown->text, "0");
  EXPECT_TRUE(cancel->activeSelf());
  // Opened again, it starts over.
  countdown->CallStart();
  EXPECT_FALSE(cancel->activeSelf());
  // The reset takes effect inside CallStart, with no frame needed.
  EXPECT_EQ(countdown->currentTime, 5);
}

TEST(EffectCoinTest, FliesThroughItsMidPointAndGoesWhenItArrives) {
  test::SceneTestContext ctx;
  GameObject* coin = ctx.makeObject("Coin");
  auto* effect = coin->AddComponent<EffectCoin>();
  // The coin starts out inactive, so SetUp itself has to switch it on.
  coin->SetActive(false);
  effect->SetUp({100, 0, 0}, {100, 200, 0});
  EXPECT_TRUE(coin->activeSelf());
  ctx.step(0.6);
  // Mid point and end share x = 100, so x is settled after the first leg while y is still on its
  // way to 200.
  EXPECT_NEAR(coin->transform().position().x, 100, 0.5f);
  EXPECT_TRUE(coin->activeSelf());
  ctx.step(0.5);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_NEAR(coin->transform().position().y, 200, 0.5f);
}

// Coins leave one after another, 0.05 s apart, from the start point; without one they stay
// where they are.
TEST(CoinFlightTest, SendsTheCoinsInTurnFromTheStart) {
  test::SceneTestContext ctx;
  GameObject* owner = ctx.makeObject("Counter");
  // Serves only as a component to run the coroutine on; its own effect is never started.
  auto* host = owner->AddComponent<EffectUpScore>();
  std::vector<Ref<GameObject>> coins;
  for (int i = 0; i < 3; ++i) {
    GameObject* coin = ctx.makeObject("Coin" + std::to_string(i));
    coin->AddComponent<EffectCoin>();
    coin->SetActive(false);
    coins.emplace_back(coin);
  }
  Ref<Transform> to(&owner->transform());
  host->StartCoroutine(CoinFlight(coins, Vector3{300, 40, 0}, to));
  // The coroutine runs up to its first wait inside StartCoroutine, so the first coin is out at
  // once. The next two leave at 0.05 s and 0.10 s, and the 0.06 s step falls between them.
  EXPECT_TRUE(coins[0]->activeSelf());
  EXPECT_FALSE(coins[1]->activeSelf());
  ctx.step(0.06);
  EXPECT_TRUE(coins[1]->activeSelf());
  EXPECT_FALSE(coins[2]->activeSelf());
  ctx.step(1.2);  // every coin arrives and goes
  for (auto& coin : coins) EXPECT_FALSE(coin->activeSelf());

  host->StartCoroutine(CoinFlight(coins, std::nullopt, to));
  // All three departure times are past by 0.2 s, so a coin that was going to be switched on would
  // be by now.
  ctx.step(0.2);
  for (auto& coin : coins) EXPECT_FALSE(coin->activeSelf());
}

}  // namespace
}  // namespace tv
