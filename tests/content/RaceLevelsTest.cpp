/*
 * Checks the JSON that RaceTrack::Build makes of a race level and the DataError it throws for a
 * bad one. Course() supplies a level with a single key set or removed; one test runs a table of
 * such levels through Build and reads the error text, the other reads the record and the child
 * routes of a level that builds. No engine or scene is started.
 */
#include "content/RaceTrack.h"

#include <gtest/gtest.h>

#include "content/SceneCatalog.h"

namespace tv {
namespace {

// A small valid course, with one key replaced (or removed, with `null`) per case.
nlohmann::json Course(const std::string& key, const nlohmann::json& value) {
  auto level = nlohmann::json::parse(R"({"number": 3, "grid": 4, "start": [0, 0, 0],
      "opponents": [{"speed": 50, "lane": 2}, {"speed": 48, "lane": -2}, {"speed": 46, "lane": 1}],
      "track": [{"straight": 60}, {"turn": 40, "radius": 30}, {"straight": 40},
                {"finish": true}]})");
  // Null stands for removal, so no case can give a key the value null. A key the base course
  // lacks, such as "laps", is added by the assignment.
  if (value.is_null())
    level.erase(key);
  else
    level[key] = value;
  return level;
}

TEST(RaceLevels, FaultsNameTheFileAndTheFault) {
  using nlohmann::json;
  struct Case {
    const char* key;
    json value;
    const char* message;
  };
  // Some cases hold two faults, so the table also fixes the order of the checks: four opponents
  // and the player are five cars on a grid of 4, yet the missing fourth template must be what is
  // reported.
  const Case cases[] = {
      {"track", json::parse(R"([{"straight": 60}, {"turn": 40, "radius": 30}])"),
       "never reaches a \"finish\""},
      {"grid", 3, "the start grid has 3 places for 4 cars"},
      {"track", json::parse(R"([{"finish": true}])"), "its routes have no waypoints"},
      {"opponents", json::parse(R"([{"speed": 50, "lane": 1}, {"speed": 50, "lane": 1},
           {"speed": 50, "lane": 1}, {"speed": 50, "lane": 1}])"),
       "opponents[3]: has no template: the race scene has 3"},
      {"opponents", json::array(), "must list 1 to 5 opponents"},
      {"opponents", json::parse(R"([{"lane": 1}])"), "opponents[0]: needs \"speed\""},
      {"heading", 90, "the start grid faces the world Z axis"},
      {"circuit", true, "the circuit ends"},
      {"track", json::parse(R"([{"deadly": 20, "side": "up"}, {"finish": true}])"),
       "track[0].side: wants one of left, right, both"},
      {"laps", 3, "laps: unknown key"},
      {"grid", nullptr, "needs \"grid\""},
  };
  for (const Case& c : cases) {
    try {
      RaceTrack::Build("12.json", Course(c.key, c.value), 3);
      ADD_FAILURE() << "built with " << c.key << " = " << c.value.dump();
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("12.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

// Every opponent gets its own route along its lane, its speed and its place on the grid.
TEST(RaceLevels, EachOpponentHasItsRouteSpeedAndPlace) {
  auto level = RaceTrack::Build("03.json", Course("grid", 4), 3);
  const auto& record = level["components"][0]["fields"];
  EXPECT_EQ(record["totalAICars"], 3);
  EXPECT_EQ(record["spawnPoint"].size(), 4u);
  ASSERT_EQ(record["waypoints"].size(), 3u);
  // Opponent routes are numbered from 1, so index 1 refers to Route2; "Level3" carries the
  // course's "number".
  EXPECT_EQ(record["waypoints"][1]["ref"], "Level3/Route2");
  EXPECT_EQ(record["opponentSpeeds"], nlohmann::json::parse("[50, 48, 46]"));
  std::map<std::string, float> firstX;
  for (const auto& child : level["children"])
    if (child["name"].get<std::string>().rfind("Route", 0) == 0) {
      ASSERT_FALSE(child["children"].empty()) << child["name"];
      firstX[child["name"]] = child["children"][0]["position"][0];
    }
  // The course starts at x = 0, so an opponent's first waypoint has its lane as x.
  EXPECT_FLOAT_EQ(firstX["Route1"], 2);
  EXPECT_FLOAT_EQ(firstX["Route2"], -2);
  EXPECT_FLOAT_EQ(firstX["Route"], -3);  // the player's, from the grid's front left place
}

}  // namespace
}  // namespace tv
