/*
 * Drives the online derby cars by hand: collisions and trigger events are called directly on the
 * car scripts, while stepped time runs the repeating zone damage. Each test builds its own arena,
 * sets up a car's state or sends it an event, then reads the outcome from the car and from the
 * shared manager. The manager ties the cars together: a wreck shows up in its status text, and its
 * match state decides whether zone damage still counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modes/online/AIDerbyOnlineScript.h"
#include "modes/online/DerbyModeOnlineManager.h"
#include "modes/online/PlayerDerbyOnlineScript.h"
#include "modes/online/ProfileCards.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A match under way: the scoreboard with the player's card and two opponents' cards, the two
// opponents (ids 1 and 2, in play) and the player's car, each with its smoke and fire.
struct OnlineArena {
  test::SceneTestContext ctx;
  DerbyModeOnlineManager* manager = nullptr;
  // Index 0 holds the opponent with id 1, index 1 the one with id 2.
  std::vector<AIDerbyOnlineScript*> opponents;
  PlayerDerbyOnlineScript* player = nullptr;
  GameObject* zone = nullptr;
  std::vector<std::string> log;

  OnlineArena() {
    // The receiver keeps this arena's address, so an arena has to stay where it was built; a
    // copy's log would not receive new lines.
    ctx.engine().log().AddReceiver([this](const std::string& line) { log.push_back(line); });
    GameObject* board = ctx.makeObject("Scoreboard");
    manager = ctx.makeObject("Manager")->AddComponent<DerbyModeOnlineManager>();
    manager->profileCarFrefab = std::make_shared<test::CardPrefab>();
    manager->profileCarParentGamePlay = &board->transform();
    manager->StartRaceText = ctx.makeObject("StartRaceText")->AddComponent<Text>();
    manager->HealthImage = ctx.makeObject("HealthBar")->AddComponent<Image>();
    manager->HealthImage->color = {0.2f, 0.4f, 0.9f, 1};
    manager->effectWarning = ctx.makeObject("EffectWarning");
    manager->effectWarning->SetActive(false);
    manager->AddCard("You", nullptr);
    // A starting rank that shows who was wrecked: one opponent's wreck brings it to 4, while the
    // player's own wreck leaves it at 6.
    manager->rankPlayer = 6;
    for (int id = 1; id <= 2; ++id) {
      // The object's name counts from 0 but IDAICar from 1, so id 1 drives "opponent Car0".
      GameObject* car = ctx.makeObject("opponent Car" + std::to_string(id - 1));
      car->tag = "opponent";
      car->AddComponent<BoxCollider>();
      auto* ai = car->AddComponent<AIDerbyOnlineScript>();
      ai->IDAICar = id;
      ai->nameCar = id == 1 ? "Hugo Lemaire" : "Aki Virtanen";
      ai->healthImage = ctx.makeObject("Bar", &car->transform())->AddComponent<Image>();
      Parts(*ai);
      manager->AddCard(ai->nameCar, nullptr);
      manager->AICar.emplace_back(car);
      opponents.push_back(ai);
    }
    GameObject* car = ctx.makeObject("Player");
    car->tag = "Player";
    car->AddComponent<BoxCollider>();
    player = car->AddComponent<PlayerDerbyOnlineScript>();
    Parts(*player);
    zone = ctx.makeObject("BoxWarning");
    zone->tag = "WallDestroy";
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    // Runs only after all fields are set, so the first frame already sees the complete arena.
    ctx.frames(1);
  }

  // Gives a car its three effects as hidden children, so that activeSelf later tells whether
  // damage switched one on. It is a template because both car scripts have these fields under the
  // same names.
  template <class Car>
  void Parts(Car& car) {
    for (auto* part : {&car.Smoke, &car.fireSmoke, &car.SmokeBlast}) {
      *part = ctx.makeObject("Effect", &car.transform());
      (*part)->SetActive(false);
    }
  }

  GameObject* Pickup(const std::string& tag) {
    GameObject* pickup = ctx.makeObject(tag);
    pickup->tag = tag;
    pickup->AddComponent<BoxCollider>()->isTrigger = true;
    return pickup;
  }

  // Takes the place of a physics contact, with the whole impact speed on the z axis. Only the
  // first car gets the event, so damaging both cars takes two calls with the roles swapped.
  static void Ram(Behaviour& car, GameObject& other, float speed) {
    Collision hit;
    hit.collider = other.GetComponent<Collider>();
    hit.gameObject = &other;
    hit.relativeVelocity = {0, 0, speed};
    car.OnCollisionEnter(hit);
  }

  // Compares whole lines, so a longer line that merely contains the text is not counted.
  int Logged(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

TEST(OnlineCarsTest, OpponentsDamageEachOtherAlsoAfterThePlayersWreck) {
  OnlineArena arena;
  arena.manager->MissionFail();
  AIDerbyOnlineScript& a = *arena.opponents[0];
  AIDerbyOnlineScript& b = *arena.opponents[1];
  // 6.5 is just above the limit of 6, and each call costs the car that receives it 10 health, from
  // 100 to 90.
  OnlineArena::Ram(a, b.gameObject(), 6.5f);
  OnlineArena::Ram(b, a.gameObject(), 6.5f);
  EXPECT_EQ(a.Health, 90);
  EXPECT_EQ(b.Health, 90);
  // Not above 6: no damage. The player's car no longer counts once the match is decided.
  OnlineArena::Ram(a, b.gameObject(), 6);
  OnlineArena::Ram(a, arena.player->gameObject(), 20);
  EXPECT_EQ(a.Health, 90);
}

TEST(OnlineCarsTest, AWreckedOpponentHitAgainIsCountedOnceAndKeepsItsWheelParts) {
  OnlineArena arena;
  AIDerbyOnlineScript& a = *arena.opponents[0];
  GameObject* wheel = arena.ctx.makeObject("WheelFL", &a.transform());
  a.wheelModels = {&wheel->transform()};
  // With health already at 0, even a touch at speed 1, too slow to do damage, makes the collision
  // handler wreck the car.
  a.Health = 0;
  OnlineArena::Ram(a, arena.opponents[1]->gameObject(), 1);
  EXPECT_TRUE(a.vehicleDestroyed);
  EXPECT_EQ(arena.manager->countCarDestroy, 1);
  EXPECT_EQ(arena.manager->rankPlayer, 4);
  EXPECT_EQ(arena.manager->StartRaceText->text, "Hugo Lemaire Destroyed");
  OnlineArena::Ram(a, arena.opponents[1]->gameObject(), 1);
  EXPECT_EQ(arena.manager->countCarDestroy, 1);
  EXPECT_EQ(arena.manager->rankPlayer, 4);
  int bodies = 0;
  // Goes through all behaviours because a lookup for a single Rigidbody would not reveal a second
  // one added by the repeated hit.
  for (const auto& part : wheel->behaviours())
    if (dynamic_cast<Rigidbody*>(part.get())) ++bodies;
  EXPECT_EQ(bodies, 1);
}

TEST(OnlineCarsTest, TheZoneWrecksAFullOpponentWithItsTenthHitAfterTwentySevenSeconds) {
  OnlineArena arena;
  AIDerbyOnlineScript& a = *arena.opponents[0];
  Collider& zone = *arena.zone->GetComponent<Collider>();
  // Leaving the zone costs 10 at once and then 10 every 3 s. The eight hits from 3 s to 24 s take
  // 90 down to 10, which still stands at 26.9 s; the tenth hit, at 27 s, takes the rest.
  a.OnTriggerExit(zone);
  EXPECT_EQ(arena.Logged("Start minus blood"), 1);
  EXPECT_TRUE(a.checkMinusBlood);
  EXPECT_EQ(a.Health, 90);
  arena.ctx.step(26.9);
  EXPECT_EQ(a.Health, 10);
  EXPECT_FALSE(a.vehicleDestroyed);
  arena.ctx.step(0.2);
  EXPECT_EQ(a.Health, 0);
  EXPECT_TRUE(a.vehicleDestroyed);
  EXPECT_EQ(arena.manager->StartRaceText->text, "Hugo Lemaire Destroyed");
  EXPECT_EQ(arena.manager->rankPlayer, 4);
  EXPECT_TRUE(a.fireSmoke->activeSelf());
}

TEST(OnlineCarsTest, BackInsideTheZoneAnOpponentStopsLosingHealth) {
  OnlineArena arena;
  AIDerbyOnlineScript& a = *arena.opponents[0];
  Collider& zone = *arena.zone->GetComponent<Collider>();
  a.OnTriggerExit(zone);
  arena.ctx.step(3.1);
  EXPECT_EQ(a.Health, 80);
  a.OnTriggerEnter(zone);
  EXPECT_FALSE(a.checkMinusBlood);
  // Out and in again within one interval: one loop, not two.
  a.OnTriggerExit(zone);
  EXPECT_EQ(a.Health, 70);
  // The new loop hits once in this step, 70 to 60. Had the first loop survived, its hit due at 6 s
  // would also fall in here and leave 50.
  arena.ctx.step(3.1);
  EXPECT_EQ(a.Health, 60);
  a.OnTriggerEnter(zone);
  arena.ctx.step(10);
  EXPECT_EQ(a.Health, 60);
}

TEST(OnlineCarsTest, NoZoneDamageOnceTheMatchIsOver) {
  OnlineArena arena;
  arena.manager->theMatchIsOver = true;
  Collider& zone = *arena.zone->GetComponent<Collider>();
  // The match state must block both the immediate hit on leaving and the two repeats that would
  // fall within the 7 s.
  arena.opponents[0]->OnTriggerExit(zone);
  arena.player->OnTriggerExit(zone);
  arena.ctx.step(7);
  EXPECT_EQ(arena.opponents[0]->Health, 100);
  EXPECT_EQ(arena.player->Health, 100);
  EXPECT_FALSE(arena.player->checkMinusBlood);
}

TEST(OnlineCarsTest, AnOpponentsHealthPickupAtTwentyGivesSixtyWithSmokeAndFireHidden) {
  OnlineArena arena;
  AIDerbyOnlineScript& a = *arena.opponents[0];
  a.Health = 20;
  a.fireSmoke->SetActive(true);
  a.Smoke->SetActive(true);
  GameObject* life = arena.Pickup("life");
  a.OnTriggerEnter(*life->GetComponent<Collider>());
  EXPECT_EQ(a.Health, 60);
  EXPECT_FLOAT_EQ(a.healthImage->fillAmount, 0.6f);
  EXPECT_FALSE(a.Smoke->activeSelf());
  EXPECT_FALSE(a.fireSmoke->activeSelf());
  EXPECT_FALSE(life->activeSelf());
}

TEST(OnlineCarsTest, TheRocketHitsAnOnlineOpponentTwice) {
  OnlineArena arena;
  AIDerbyOnlineScript& a = *arena.opponents[0];
  // Two hits of 20 in one call take 100 to 60. From 20 the first hit already empties the health,
  // so the second must neither push it below 0 nor move the rank past 4.
  arena.manager->RocketHit(a.gameObject());
  EXPECT_EQ(a.Health, 60);
  a.Health = 20;
  arena.manager->RocketHit(a.gameObject());
  EXPECT_EQ(a.Health, 0);
  EXPECT_TRUE(a.vehicleDestroyed);
  EXPECT_EQ(arena.manager->rankPlayer, 4);
}

TEST(OnlineCarsTest, ARocketClimbsToThePointAboveThePlayersCar) {
  OnlineArena arena;
  arena.player->transform().localPosition = {3, 0, -2};
  GameObject* up = arena.ctx.makeObject("RocketUp", &arena.player->transform());
  up->transform().localPosition = {0, 4, -1};
  arena.player->posRocketUp = &up->transform();
  arena.manager->Player = &arena.player->gameObject();
  // The climb point is the marker's world position: the car at (3, 0, -2) plus the local offset
  // (0, 4, -1) gives (3, 4, -3).
  EXPECT_EQ(arena.manager->RocketClimbPoint(), Vector3(3, 4, -3));
}

TEST(OnlineCarsTest, ThePlayerOutsideTheZoneLosesHealthUntilBackInsideWithTheWarningShown) {
  OnlineArena arena;
  PlayerDerbyOnlineScript& car = *arena.player;
  Collider& zone = *arena.zone->GetComponent<Collider>();
  car.OnTriggerExit(zone);
  EXPECT_EQ(arena.Logged("Start Minus Blood Player"), 1);
  EXPECT_NE(car.minusBloodLoop, 0u);
  EXPECT_TRUE(arena.manager->effectWarning->activeSelf());
  EXPECT_EQ(car.Health, 90);
  arena.ctx.step(6.1);
  EXPECT_EQ(car.Health, 70);
  EXPECT_FLOAT_EQ(arena.manager->HealthImage->fillAmount, 0.7f);
  // The car returns at 8.1 s, before the hit due at 9 s, so health has to stay at 70 through the
  // nine seconds that follow.
  arena.ctx.step(2);
  car.OnTriggerEnter(zone);
  EXPECT_EQ(arena.Logged("Stop Minus Blood Player"), 1);
  EXPECT_FALSE(car.checkMinusBlood);
  EXPECT_FALSE(arena.manager->effectWarning->activeSelf());
  arena.ctx.step(9);
  EXPECT_EQ(car.Health, 70);
  // The bar keeps the colour the scene gave it.
  EXPECT_EQ(arena.manager->HealthImage->color, Color(0.2f, 0.4f, 0.9f, 1));
}

TEST(OnlineCarsTest, TheZoneWrecksThePlayerOnTheHitThatTakesItToZero) {
  OnlineArena arena;
  PlayerDerbyOnlineScript& car = *arena.player;
  // Leaving takes 20 to 10, low enough for the fire to show. The repeat at 3 s reaches 0 and must
  // wreck the car itself, without waiting for another hit or a collision.
  car.Health = 20;
  car.OnTriggerExit(*arena.zone->GetComponent<Collider>());
  EXPECT_TRUE(car.fireSmoke->activeSelf());
  arena.ctx.step(3.1);
  EXPECT_EQ(car.Health, 0);
  EXPECT_TRUE(car.vehicleDestroyed);
  EXPECT_EQ(arena.manager->StartRaceText->text, "You Destroyed");
  EXPECT_EQ(arena.manager->rankPlayer, 6);
  EXPECT_TRUE(arena.manager->GameFinished);
}

}  // namespace
}  // namespace tv
