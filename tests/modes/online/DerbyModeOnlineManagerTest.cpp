/*
 * Checks the online derby's scoreboard, ranks, clock and results by driving the manager directly.
 * Match sets up the player and five opponents; Wreck reports an opponent's car through RemoveCar,
 * and MissionFail reports the player's. Both reorder the cards under the scoreboard, and the end
 * of the match opens the result panel after a delay. The tests read the manager's fields, the
 * order of the cards and the counters kept in KeyValueStore.
 */
#include "modes/online/DerbyModeOnlineManager.h"

#include <gtest/gtest.h>

#include <string>

#include "modes/online/BoxWarning.h"
#include "modes/online/ProfileCar.h"
#include "modes/online/ProfileCards.h"
#include "platform/resources/Resources.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A match whose five opponents have joined: cards "You", "A" to "E", player rank 6.
struct Match {
  // Declared first because the members after it, and the constructor, make their objects through
  // it.
  test::SceneTestContext ctx;
  DerbyModeOnlineManager* manager = nullptr;
  GameObject* board = ctx.makeObject("Scoreboard");
  std::vector<GameObject*> cars;

  Match() {
    manager = ctx.makeObject("Manager")->AddComponent<DerbyModeOnlineManager>();
    manager->profileCarFrefab = std::make_shared<test::CardPrefab>();
    manager->profileCarParentGamePlay = &board->transform();
    manager->StartRaceText = ctx.makeObject("StartRaceText")->AddComponent<Text>();
    manager->CarsLeftText = ctx.makeObject("CarsLeftText")->AddComponent<Text>();
    manager->textRankPlayerComplete = ctx.makeObject("Rank")->AddComponent<Text>();
    manager->MissionCompletePanel = ctx.makeObject("MissionCompletePanel");
    manager->MissionCompletePanel->SetActive(false);
    manager->AddCard("You", nullptr);
    manager->rankPlayer = 6;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      manager->AddCard(name, nullptr);
      cars.push_back(ctx.makeObject(std::string("opponent Car") + name));
      manager->AICar.emplace_back(cars.back());
    }
  }

  // The names on the scoreboard, top to bottom.
  std::string Board() const {
    // The order of the parent's children is the order on screen, so a moved card shows up here.
    std::string shown;
    for (Transform* card : board->transform().children())
      shown += card->gameObject().GetComponent<ProfileCar>()->textName->text + " ";
    return shown;
  }
  // Takes the card's place in joining order, 0 for the player and 1 to 5 for A to E. This does not
  // change when the board is reordered.
  bool Destroyed(int card) const {
    return manager->listProfileCarGamePlay[static_cast<size_t>(card)]
        ->GetComponent<ProfileCar>()
        ->imageDestroy->activeSelf();
  }
  // Ids start at 1, so id 2 is cars[1] and is named "B", the same number as its card in joining
  // order.
  void Wreck(int id) { manager->RemoveCar(cars[static_cast<size_t>(id - 1)], id, Name(id)); }
  static std::string Name(int id) { return std::string(1, static_cast<char>('A' + id - 1)); }
};

// The player's card opens at the top although the rank is 6; the first wreck moves it to its rank.
// Each wreck takes two off the rank, 6 to 4 to 2, and the card follows to that slot. The first
// wreck goes to the bottom and the next lands just above it, so E ends over B.
TEST(DerbyModeOnlineManagerTest, PlayerCardIsFirstAtRankSixThenThirdWithTheWreckAtTheBottom) {
  Match match;
  EXPECT_EQ(match.Board(), "You A B C D E ");
  EXPECT_FALSE(match.Destroyed(0));

  match.Wreck(2);
  EXPECT_EQ(match.manager->rankPlayer, 4);
  EXPECT_EQ(match.Board(), "A C D You E B ");
  EXPECT_TRUE(match.Destroyed(2));
  EXPECT_FALSE(match.Destroyed(1));
  EXPECT_EQ(match.manager->StartRaceText->text, "B Destroyed");
  EXPECT_EQ(match.manager->StartRaceText->fontSize, 34);
  EXPECT_EQ(match.manager->CarsLeftText->text, "4");
  // The notice of a wreck clears itself within 2.1 s.
  match.ctx.step(2.1);
  EXPECT_EQ(match.manager->StartRaceText->text, "");

  match.Wreck(5);
  EXPECT_EQ(match.manager->rankPlayer, 2);
  EXPECT_EQ(match.Board(), "A You C D E B ");
}

// The rank stops at 1: 6, 4, 2, then 1 rather than 0, and 1 again. The board ends with the player,
// the one opponent left, then the wrecks with the latest on top.
TEST(DerbyModeOnlineManagerTest, EveryWreckMovesThePlayerTwoUpToFirst) {
  Match match;
  std::vector<int> ranks;
  for (int id = 1; id <= 4; ++id) {
    match.Wreck(id);
    ranks.push_back(match.manager->rankPlayer);
  }
  EXPECT_EQ(ranks, (std::vector<int>{4, 2, 1, 1}));
  EXPECT_EQ(match.Board(), "You E D C B A ");
  EXPECT_FALSE(match.manager->theMatchIsOver);
  match.manager->MissionFail();
  EXPECT_TRUE(match.manager->theMatchIsOver);
}

TEST(DerbyModeOnlineManagerTest, ASecondReportOfTheSameWreckIsIgnored) {
  Match match;
  match.Wreck(3);
  std::string board = match.Board();
  match.Wreck(3);
  // The id alone is enough to recognise the repeat, even with no car given.
  match.manager->RemoveCar(nullptr, 3, "C");
  EXPECT_EQ(match.manager->countCarDestroy, 1);
  EXPECT_EQ(match.manager->rankPlayer, 4);
  EXPECT_EQ(match.Board(), board);
  EXPECT_EQ(match.manager->AICar.size(), 4u);
}

// After two wrecks the rank stands at 2, but the player's own wreck works it out again from the
// cars left: three ahead, so fourth. The card drops below those three and stays above the earlier
// wrecks.
TEST(DerbyModeOnlineManagerTest, PlayerWreckedWithThreeLeftRanksFourthAndDropsBelowThem) {
  Match match;
  match.Wreck(1);
  match.Wreck(2);
  match.manager->MissionFail();
  EXPECT_EQ(match.manager->rankPlayer, 4);
  EXPECT_EQ(match.Board(), "C D E You B A ");
  EXPECT_TRUE(match.Destroyed(0));
  EXPECT_EQ(match.manager->StartRaceText->text, "You Destroyed");
  EXPECT_EQ(match.manager->StartRaceText->color, Color::red());
  EXPECT_TRUE(match.manager->GameFinished);

  // A second end report of the player's car changes nothing.
  match.manager->MissionFail();
  // The player's own car is counted too: A, B and the player make 3.
  EXPECT_EQ(match.manager->countCarDestroy, 3);
  EXPECT_EQ(match.manager->rankPlayer, 4);

  // The result opens about three seconds after the end, not at once.
  match.ctx.step(3.1);
  EXPECT_TRUE(match.manager->MissionCompletePanel->activeSelf());
  EXPECT_EQ(match.manager->textRankPlayerComplete->text, "4");
  // The counter goes up for a fourth place as well, so it counts results rather than wins.
  EXPECT_EQ(KeyValueStore::GetInt("CountWinDerbyOnline", 0), 1);
  EXPECT_EQ(match.manager->points, 500);
}

TEST(DerbyModeOnlineManagerTest, AWreckAfterTheWinTakesNothingBack) {
  Match match;
  // The fifth wreck leaves no opponent and ends the match as a win, so the failure reported next
  // must not change the rank, the notice or the card.
  for (int id = 1; id <= 5; ++id) match.Wreck(id);
  EXPECT_TRUE(match.manager->GameFinished);
  match.manager->MissionFail();
  EXPECT_EQ(match.manager->rankPlayer, 1);
  EXPECT_EQ(match.manager->StartRaceText->text, "E Destroyed");
  EXPECT_FALSE(match.Destroyed(0));
  match.ctx.step(3.1);
  EXPECT_EQ(match.manager->textRankPlayerComplete->text, "1");
  EXPECT_EQ(KeyValueStore::GetInt("CountWinDerbyOnline", 0), 1);
}

// Both the loss and the last wreck could end the match. Waiting 3.5 s covers the delay of either,
// and the counters must still show a single result.
TEST(DerbyModeOnlineManagerTest, ALossThenTheLastWreckOpensOneResult) {
  Match match;
  match.manager->MissionFail();
  for (int id = 1; id <= 5; ++id) match.Wreck(id);
  match.ctx.step(3.5);
  EXPECT_EQ(KeyValueStore::GetInt("CountWinDerbyOnline", 0), 1);
  EXPECT_EQ(KeyValueStore::GetInt("CountWinGame", 0), 1);
}

// Running out of time does not end this match. Minutes and seconds are each cut toward zero and
// keep their own sign: 0.5 s shows 00:00, -5.5 s shows 00:-05, and about -65.5 s splits into -1
// minute and -5 seconds.
TEST(DerbyModeOnlineManagerTest, TheClockRunsOnBelowZeroWithSignedDigits) {
  Match match;
  match.manager->TimeShow = match.ctx.makeObject("TimeShow")->AddComponent<Text>();
  match.manager->timer = 1.5f;
  match.manager->startGame = true;
  match.manager->useTimer = true;
  match.ctx.step(1);
  EXPECT_EQ(match.manager->TimeShow->text, "00:00");
  match.ctx.step(6);
  EXPECT_EQ(match.manager->TimeShow->text, "00:-05");
  EXPECT_FALSE(match.manager->GameFinished);
  EXPECT_EQ(Time::timeScale(), 1);
  match.manager->timer = -65.5f;
  match.ctx.frames(1);
  EXPECT_EQ(match.manager->TimeShow->text, "-01:-05");
}

// From 171 s the clock reads 170.1 after 0.9 s and 169.9 after 1.1 s, which puts the two checks on
// either side of the 170 s mark. The box shrinks for 170 s, so it closes as the clock reaches
// zero; 85 s in, its width is halved from 40 to 20.
TEST(DerbyModeOnlineManagerTest, TheWarningStartsOnceAtOneHundredSeventySeconds) {
  Match match;
  GameObject* zone = match.ctx.makeObject("BoxWarning");
  zone->transform().localScale = {40, 4, 40};
  zone->AddComponent<BoxWarning>();
  // Switched off beforehand, so its being active later shows that the manager turned it on.
  zone->SetActive(false);
  match.manager->boxWarning = zone;
  match.manager->timer = 171;
  match.manager->startGame = true;
  match.manager->useTimer = true;
  match.ctx.step(0.9);
  EXPECT_FALSE(match.manager->checkPlayWarning);
  EXPECT_FALSE(zone->activeSelf());
  match.ctx.step(0.2);
  EXPECT_TRUE(match.manager->checkPlayWarning);
  EXPECT_TRUE(zone->activeSelf());
  match.ctx.step(85);
  EXPECT_NEAR(zone->transform().localScale.x, 20, 0.1f);
  EXPECT_NEAR(zone->transform().localScale.y, 4, 1e-4f);
}

// Four stored results plus this one make five. ShowLevelComplete is called directly, so the panel
// opens without the usual delay.
TEST(DerbyModeOnlineManagerTest, TheFifthResultAsksForARatingAndEveryResultCounts) {
  Match match;
  KeyValueStore::SetInt("CountWinDerbyOnline", 4);
  match.manager->ShowLevelComplete();
  EXPECT_TRUE(match.manager->showRate);
  EXPECT_TRUE(match.manager->MissionCompletePanel->activeSelf());
  EXPECT_EQ(KeyValueStore::GetInt("CountWinDerbyOnline", 0), 5);
}

// Car 7 has a picture of its own and 42 has none, so 42 shows that of car 0. The size is set to
// 128 by 128 in both cases.
TEST(DerbyModeOnlineManagerTest, ThePlayersCarPictureFallsBackToCarZero) {
  struct Case {
    int car;
    std::string picture;
  };
  for (const Case& c : {Case{7, "ImageCar/Car_7"}, Case{42, "ImageCar/Car_0"}}) {
    Match match;
    GameObject* shown = match.ctx.makeObject("CarPicture");
    shown->AddComponent<RectTransform>();
    match.manager->imageCarPlayer = shown->AddComponent<Image>();
    KeyValueStore::SetInt("SelectedVehicle", c.car);
    match.manager->ShowPlayerCarPicture();
    ASSERT_TRUE(match.manager->imageCarPlayer->sprite);
    EXPECT_EQ(match.manager->imageCarPlayer->sprite->name(), c.picture);
    EXPECT_EQ(shown->GetComponent<RectTransform>()->sizeDelta, Vector3(128, 128, 0));
  }
}

}  // namespace
}  // namespace tv
