/*
 * Drives and builds the stunt levels to check StuntTrack and the level data. One test runs the
 * real game scene, opening level after level from the shelf and letting an AIDriver follow each
 * route against the clock. The others call StuntTrack::Build directly and inspect either the JSON
 * it returns or the text of the DataError it throws, without an engine.
 */
#include "content/StuntTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "content/SceneCatalog.h"
#include "core/GameManager.h"
#include "core/LevelDataScript.h"
#include "modes/core/LevelShelf.h"
#include "modes/stunt/IngameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Prefab.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Every stunt level can be driven to its finish by the autopilot inside its time limit.
TEST(StuntLevels, TheAutopilotFinishesEveryLevelInTime) {
  // One context serves the whole run, so what a level leaves behind would be there for the next
  // one; the loop clears up after itself for that reason.
  test::SceneTestContext ctx;
  ctx.installGame();
  // The first-level tutorial, which opens after the intro, would stop the game.
  KeyValueStore::SetInt(GameManager::TutShow, 1);
  ctx.loadNow("Game");
  // The scene's own car waits at the first level's start; with that level put away it would
  // fall onto whichever track lies below and get in the autopilot's way.
  ctx.frames(1);
  ASSERT_TRUE(IngameManager::Instance()->Player);
  Destroy(IngameManager::Instance()->Player.get());
  GameObject* levels = GameObject::Find("Levels");
  auto* shelf = levels ? levels->GetComponent<LevelShelf>() : nullptr;
  ASSERT_TRUE(shelf);
  // A fixed count keeps the loop below from passing on a shelf that found few levels or none. It
  // has to change when a level is added or removed.
  ASSERT_EQ(shelf->count(), 20);
  for (int i = 0; i < shelf->count(); ++i) {
    GameObject& level = *shelf->Open(i);
    Transform* levelT = &level.transform();
    level.SetActive(true);
    auto* record = level.GetComponent<LevelDataScript>();
    ASSERT_TRUE(record) << level.name;
    Transform* spawn = record->spawnPoint.get();
    // Each level gets a fresh car at its own spawn point, so speed, damage or a waypoint index
    // from the previous run cannot carry over.
    GameObject* car =
        Instantiate(*AssetTraits<Prefab>::Load("cars/Car_4"), spawn->position(), spawn->rotation());
    auto* ai = car->AddComponent<AIDriver>();
    // The driver follows the waypoints under the level's "Route" child, the same points the props
    // test below measures from.
    ai->waypointsContainer = levelT->Find("Route")->gameObject().GetComponent<WaypointContainer>();
    ai->maximumSpeed = 80;
    ai->nextWaypointPassRadius = 4;
    // The end camera's position serves as the finish point here; a level that moves it away from
    // the end of the road would fail even if the car got there.
    Vector3 finish = record->posCameraEndGame->position();
    float limit = record->LevelTimer;
    float t = 0;
    bool reached = false;
    // The floor is set once, from the start: with a spawn at y = 10 the car counts as fallen below
    // y = 2. A level whose road goes down more than 8 below its start would therefore fail as
    // well.
    float lowest = spawn->position().y - 8;
    bool fell = false;
    // t advances by the same 0.1 s as the simulation step, so it is game time, not the time the
    // test takes. A limit of 60 allows about 600 steps. The loop also ends on a fall, which keeps
    // the failure inside it to one report for a level.
    for (; t < limit && !reached && !fell; t += 0.1f) {
      ctx.step(0.1);
      Vector3 p = car->transform().position();
      fell = p.y < lowest;
      EXPECT_FALSE(fell) << level.name << " fell off at t=" << t << " near " << p.x << "," << p.z
                         << " waypoint " << ai->currentWaypoint;
      Vector3 d = p - finish;
      // Height is left out, so the finish point may hang above the road; only being within 3 m of
      // it across the ground counts.
      reached = std::hypot(d.x, d.z) < 3;
    }
    // A car that fell is reported here a second time. Being an EXPECT, the failure does not stop
    // the run, and the remaining levels are still driven.
    EXPECT_TRUE(reached) << level.name << " not finished in " << limit << " s";
    std::cerr << level.name << " finished in " << t << " s of " << limit << "\n";
    Destroy(car);
    Destroy(&level);
    // Car and level are both destroyed and a frame is run before the next level opens, so that no
    // old track or car stands in the next one's way.
    ctx.frames(1);
  }
}

TEST(StuntLevels, FaultsNameTheFileAndThePiece) {
  struct Case {
    const char* level;
    const char* message;
  };
  // Indexes in the messages count from 0, so a bad spiral after a straight is track[1]. The climb
  // is worked out per turn: 720 degrees is two turns, and a rise of 6 over them gives the 3.00 m
  // reported, under the 7 m needed. Keys belong to their piece: "rise" is required on a ramp but
  // unknown on a straight. Two cases also lack a finish, yet must report their piece's fault, so
  // pieces are checked before the missing finish.
  const Case cases[] = {
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"straight": 10}]})", "never reaches"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"loop": 3}, {"finish": true}]})",
       "track[0]: unknown piece \"loop\""},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"straight": 9}, {"spiral": 180,
           "radius": 20, "rise": 8}, {"finish": true}]})",
       "track[1].spiral: a spiral makes at least one whole turn"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"spiral": 720, "radius": 20, "rise": 6},
           {"finish": true}]})",
       "track[0].rise: climbs 3.00 m a turn: its turns need 7 m between them"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"cliff": 30}, {"finish": true}]})",
       "track[0]: needs a \"side\": left, right or both"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"bridge": 30, "width": 1},
           {"finish": true}]})",
       "track[0].width: wants a number from 2.5 to 60, not 1"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"halfpipe": 30, "bank": 3},
           {"finish": true}]})",
       "track[0].bank: unknown key"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"ramp": 10}, {"finish": true}]})",
       "track[0]: needs \"rise\""},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"turn": 90, "radius": 1}]})",
       "track[0].radius: wants a number from 5 to 500, not 1"},
      {R"({"number": 1, "start": [0, 0, 0], "track": [{"finish": true}, {"straight": 5}]})",
       "track[1]: nothing may follow the finish"},
      {R"({"number": 0, "start": [0, 0, 0], "track": [{"finish": true}]})",
       "number: wants a number from 1 to 999, not 0"},
      {R"({"number": 2, "start": [0, 0], "track": [{"finish": true}]})",
       "start: wants [x, y, z], not [0,0]"},
      {R"({"number": 2, "start": [0, 0, 0], "lives": 3, "track": [{"finish": true}]})",
       "lives: unknown key"},
      {R"({"number": 2, "start": [0, 0, 0], "timer": -5, "track": [{"finish": true}]})",
       "timer: wants a number from 1 to 3600, not -5"},
      {R"({"number": 2, "start": [0, 0, 0], "timer": "90", "track": [{"finish": true}]})",
       "timer: wants a number from 1 to 3600, not \"90\""},
      {R"({"number": 2, "start": [0, 0, 0], "scenery": "moon", "track": [{"finish": true}]})",
       "scenery: wants one of meadow, desert, canyon, snow, neon, night, dusk, lagoon, glacier, "
       "not \"moon\""},
      {R"({"number": 2, "start": [0, 0, 0], "intro": 4, "track": [{"finish": true}]})",
       "intro: wants an object, not 4"},
      {R"({"number": 2, "start": [0, 0, 0], "track": [{"straight": 10, "rise": 2}]})",
       "track[0].rise: unknown key"},
      {R"({"number": 2, "start": [0, 0, 0], "intro": {"length": -5}, "track": [{"finish": true}]})",
       "intro.length: wants a number from 0"},
      {R"({"number": 2, "start": [0, 0, 0], "intro": {"length": 1}, "track": [{"straight": 30},
          {"finish": true}]})",
       "the intro flight needs two points"},
      {R"({"number": 2, "start": [0, 0, 0], "props": {"kinds": ["Tower"]},
           "track": [{"straight": 40}, {"finish": true}]})",
       "props.kinds[0]: unknown prop 'Tower'"},
      {R"({"number": 2, "start": [0, 0, 0], "props": {"kinds": []}, "track": [{"straight": 40}, {"finish": true}]})",
       "props.kinds: needs at least one prop"},
      {R"({"number": 2, "start": [0, 0, 0], "props": {"kinds": ["Rock"], "every": 1},
           "track": [{"straight": 40}, {"finish": true}]})",
       "props.every: wants a number from 4 to 500, not 1"},
  };
  for (const Case& c : cases) {
    try {
      // Parsing is inside the try, but only DataError is caught: a typing slip in a case's JSON
      // throws another type and fails the test instead of passing as an expected fault.
      StuntTrack::Build("07.json", nlohmann::json::parse(c.level));
      ADD_FAILURE() << "built " << c.level;
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("07.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

// The scenery stands on the ground, clear of the road, of the kinds the level names.
TEST(StuntLevels, PropsStandOnTheGroundClearOfTheRoad) {
  std::filesystem::path file =
      std::filesystem::path(TARVELO_SOURCE_DATA_DIR) / "levels/stunt/05.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
  nlohmann::json built = StuntTrack::Build(file, level);
  // These point into `built`, which must stay alive and unchanged while they are used. The
  // children are found by name, so their order does not matter.
  const nlohmann::json *scenery = nullptr, *route = nullptr;
  for (auto& child : built["children"]) {
    if (child["name"] == "Scenery") scenery = &child;
    if (child["name"] == "Route") route = &child;
  }
  ASSERT_TRUE(scenery && route);
  // Without a minimum, a level that placed no props would pass the loop below without a single
  // check.
  ASSERT_GT((*scenery)["children"].size(), 20u);
  std::set<std::string> kinds;
  // Levels name a kind bare, while a built prop names its prefab with the folder: "Rock" becomes
  // "props/Rock". A kind that is listed but never placed is not a failure.
  for (auto& kind : level["props"]["kinds"]) kinds.insert("props/" + kind.get<std::string>());
  for (auto& prop : (*scenery)["children"]) {
    EXPECT_TRUE(kinds.contains(prop["prefab"].get<std::string>())) << prop["prefab"];
    float x = prop["position"][0], y = prop["position"][1], z = prop["position"][2];
    for (auto& point : (*route)["children"]) {
      float rx = point["position"][0], ry = point["position"][1], rz = point["position"][2];
      // Every prop is measured against every route point, across the ground only, so it has to
      // keep more than 10 m from the road even where the road passes high above it.
      ASSERT_GT(std::hypot(rx - x, rz - z), 10) << prop["name"];
      // The prop must lie more than 15 below each route point, the lowest one included: a point at
      // y = 0 needs props under y = -15.
      ASSERT_LT(y, ry - 15) << prop["name"] << " is not on the ground";
    }
  }
}

TEST(StuntLevels, CoinsSendTheCarBackToTheirCheckpoint) {
  auto level = StuntTrack::Build("01.json", nlohmann::json::parse(R"({"number": 1,
      "start": [0, 0, 0], "track": [{"coins": 2}, {"straight": 20}, {"checkpoint": true},
      {"coins": 1}, {"straight": 20}, {"finish": true}]})"));
  std::vector<int> numbers;
  for (auto& child : level["children"])
    if (child["name"] == "Coins")
      for (auto& coin : child["children"])
        numbers.push_back(coin["components"][1]["fields"]["number"]);
  // A coin's number is the count of checkpoints laid before it: the first two coins precede the
  // checkpoint and get 0, the one after it gets 1.
  EXPECT_EQ(numbers, (std::vector<int>{0, 0, 1}));
}

}  // namespace
}  // namespace tv
