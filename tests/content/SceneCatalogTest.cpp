#include "content/SceneCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tv {
namespace {

namespace fs = std::filesystem;

TEST(SceneCatalog, TheGamesOwnScenesLoad) {
  auto catalog = SceneCatalog::Load(TARVELO_SOURCE_DATA_DIR);
  ASSERT_GE(catalog->scenes().size(), 3u);
  EXPECT_EQ(catalog->scenes()[0].name, "splash");
  EXPECT_EQ(catalog->scenes()[0].buildIndex, 0);
}

struct BadScene {
  const char* what;
  const char* objects;  // the scene file's "objects" array
  const char* message;  // a piece of the error
};

class SceneCatalogFaults : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneCatalogFaults, NameTheFileAndTheFault) {
  fs::path root =
      fs::temp_directory_path() / ("tarvelo-catalog-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes.json")
      << R"({"scenes": [{"name": "splash", "index": 0, "file": "scenes/splash.json"}]})";
  std::ofstream(root / "scenes" / "splash.json") << R"({"objects": )" << GetParam().objects << "}";
  try {
    SceneCatalog::Load(root);
    ADD_FAILURE() << "loaded a faulty scene: " << GetParam().what;
  } catch (const DataError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("splash.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneCatalogFaults,
    ::testing::Values(
        BadScene{"unknown class", R"([{"name": "A", "components": [{"class": "Nope"}]}])",
                 "A: unknown class \"Nope\""},
        BadScene{"unknown field",
                 R"([{"name": "A", "components": [{"class": "GameManager", "fields": {"x": 1}}]}])",
                 "GameManager has no settable field \"x\""},
        BadScene{"wrong value type",
                 R"([{"name": "A", "components": [{"class": "GameManager",
                    "fields": {"maxTimeBigBonus": "long"}}]}])",
                 "GameManager.maxTimeBigBonus cannot take \"long\""},
        BadScene{"reference to a missing object",
                 R"([{"name": "S", "components": [{"class": "SoundManager",
                    "fields": {"sourceCoin": {"ref": "S/Missing"}}}]}])",
                 "SoundManager.sourceCoin cannot take"},
        BadScene{"static field", R"([{"name": "A", "components": [{"class": "GameManager",
                    "fields": {"MaxLives": 3}}]}])",
                 "no settable field \"MaxLives\""},
        BadScene{"object without a name", R"([{"tag": "Player"}])", "without a string \"name\""},
        BadScene{"bad layer", R"([{"name": "A", "layer": 40}])", "A: \"layer\" must be 0..31"},
        BadScene{"unknown key", R"([{"name": "A", "colour": 1}])", "A: unknown key \"colour\""},
        BadScene{"not JSON", R"([{"name": )", "objects[0].name: not valid JSON"}));

}  // namespace
}  // namespace tv
