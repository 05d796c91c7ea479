/*
 * Builds derby arenas from JSON, first from the game's own level files and then from a small valid
 * arena spoiled in one place per case. Good supplies the valid arena, a merge patch spoils it, and
 * Build must throw a DataError that names the file and the fault.
 */
#include "content/DerbyArenaData.h"

#include <gtest/gtest.h>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"

namespace tv {
namespace {

using Json = nlohmann::json;

// A small arena that loads; each fault case spoils one part of it.
Json Good() {
  // The counts depend on one another: 2 opponents and the player make 3 cars, hence 3 spawns, and
  // there is a route for each opponent and a place for each coin.
  return Json::parse(R"({"index": 0, "timer": 120, "opponents": 2, "aiSpeed": 40,
      "healthDelay": 5, "floor": {"size": [40, 40], "material": "ArenaFloor"}, "walls": 2,
      "spawns": [[0, -10, 0], [5, 5, 180], [-5, 5, 180]], "health": [[0, 0]],
      "coins": [{"coins": 2, "places": [[3, 3], [-3, -3]]}],
      "rockets": {"pickups": 1, "places": [[8, 8]]},
      "routes": [[[10, 0], [0, 10], [-10, 0]], [[0, -10], [10, 0]]]})");
}

TEST(DerbyArenas, EveryArenaOfTheGameLoads) {
  std::vector<std::filesystem::path> files = NumberedLevelFiles(
      std::filesystem::path(TARVELO_SOURCE_DATA_DIR) / "levels/derby", "index", 0, "arena");
  ASSERT_EQ(files.size(), 8u);
  std::vector<int> opponents;
  for (auto& file : files) {
    Json arena = DerbyArenaData::Build(file, ReadDataFile(file));
    opponents.push_back(arena["components"][0]["fields"]["totalAICars"]);
  }
  EXPECT_EQ(opponents.front(), 3);
  EXPECT_EQ(opponents[5], 5);
  for (int n : opponents) EXPECT_LE(n, 5);
}

TEST(DerbyArenas, FaultsNameTheFileAndTheFault) {
  struct Case {
    // A merge patch replaces arrays whole and deletes a key set to null, so a null "health" tests
    // a missing list and [] an empty one.
    const char* change;  // a JSON merge patch on the good arena
    const char* message;
  };
  const Case cases[] = {
      {R"({"spawns": [[0, -10, 0], [5, 5, 180]]})", "has 2 spawn points for 3 cars"},
      {R"({"routes": [[[10, 0]]]})", "opponent 1 has no route"},
      {R"({"routes": [[[10, 0]], []]})", "opponent 1 has no route"},
      {R"({"coins": [{"coins": 3, "places": [[3, 3], [-3, -3]]}]})",
       "coins[0]: has 3 coins for 2 places"},
      {R"({"health": []})", "has no health points"},
      {R"({"health": null})", "has no health points"},
      {R"({"opponents": 6})", "opponents: wants a number from 1 to 5"},
      {R"({"spawns": [[0, -10, 0], [5, 5, 180], [-50, 5, 180]]})",
       "spawns[2]: [-50, 5] lies off the floor"},
      {R"({"lives": 3})", "lives: unknown key"},
  };
  for (const Case& c : cases) {
    Json arena = Good();
    arena.merge_patch(Json::parse(c.change));
    try {
      // The name serves only for the message; the arena is passed in already parsed.
      DerbyArenaData::Build("03.json", arena);
      ADD_FAILURE() << "built with " << c.change;
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("03.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
  // Shows that the unpatched arena builds, so the errors above come from the patches.
  EXPECT_NO_THROW(DerbyArenaData::Build("03.json", Good()));
}

}  // namespace
}  // namespace tv
