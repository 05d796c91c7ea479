#include "content/SceneCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "modes/core/LevelShelf.h"
#include "platform/core/GameObject.h"
#include "platform/store/TempDir.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

TEST(SceneCatalog, TheGamesOwnScenesLoad) {
  auto catalog = SceneCatalog::Load(TARVELO_SOURCE_DATA_DIR);
  ASSERT_GE(catalog->scenes().size(), 3u);
  EXPECT_EQ(catalog->scenes()[0].name, "splash");
  EXPECT_EQ(catalog->scenes()[0].buildIndex, 0);
  // Every scene, level and template of the game, as a launch reads them one by one.
  EXPECT_NO_THROW(catalog->LoadAll());
}

// Scenes are read when first loaded and levels when first built: a launch never waits for a
// level scene's data, a level scene builds only the level played, and a fault in a level file is
// still reported, naming the file and the entry, when that level is built (and by the check of
// everything up front).
TEST(SceneCatalog, AFaultyLevelFileIsReportedWhenItsLevelIsBuilt) {
  TempDir root;
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "levels/stunt");
  // The templates a level places: its coins, props and ad board.
  fs::create_directory_symlink(fs::path(TARVELO_SOURCE_DATA_DIR) / "prefabs", root / "prefabs");
  std::ofstream(root / "scenes.json") << R"({"scenes": [
      {"name": "splash", "index": 0, "file": "scenes/splash.json"},
      {"name": "Game", "index": 1, "file": "scenes/Game.json"}]})";
  std::ofstream(root / "scenes/splash.json") << R"({"objects": [{"name": "Logo"}]})";
  std::ofstream(root / "scenes/Game.json")
      << R"({"objects": [{"name": "Levels", "stuntLevels": "levels/stunt"}]})";
  fs::copy_file(fs::path(TARVELO_SOURCE_DATA_DIR) / "levels/stunt/01.json",
                root / "levels/stunt/01.json");
  auto level = nlohmann::json::parse(
      std::ifstream(fs::path(TARVELO_SOURCE_DATA_DIR) / "levels/stunt/02.json"));
  level["timer"] = "soon";
  std::ofstream(root / "levels/stunt/02.json") << level.dump();

  auto catalog = SceneCatalog::Load(root.path());
  test::SceneTestContext ctx;
  catalog->Install(ctx.engine());
  ctx.loadNow("splash");
  EXPECT_TRUE(GameObject::Find("Logo"));
  ctx.loadNow("Game");
  GameObject* levels = GameObject::Find("Levels");
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->transform().childCount(), 0);
  auto* shelf = levels->GetComponent<LevelShelf>();
  ASSERT_TRUE(shelf);
  ASSERT_EQ(shelf->count(), 2);
  ASSERT_TRUE(shelf->Open(0));
  EXPECT_EQ(shelf->Open(0)->name, "Level1");
  EXPECT_EQ(levels->transform().childCount(), 1);
  for (auto check : {std::function<void()>([&] { shelf->Open(1); }),
                     std::function<void()>([&] { catalog->LoadAll(); })}) {
    try {
      check();
      ADD_FAILURE() << "built a faulty level";
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("levels/stunt/02.json: timer: wants a number"), std::string::npos)
          << message;
    }
  }
}

// A scene prepared behind a loading panel has its file read then, over the frames it takes:
// its build no longer reads it, and a scene not prepared still reads its own when it is built.
TEST(SceneCatalog, APreparedSceneIsReadBeforeItsBuild) {
  TempDir root;
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes.json") << R"({"scenes": [
      {"name": "splash", "index": 0, "file": "scenes/splash.json"},
      {"name": "Ready", "index": 1, "file": "scenes/Ready.json"},
      {"name": "Late", "index": 2, "file": "scenes/Late.json"}]})";
  for (const char* name : {"splash", "Ready", "Late"})
    std::ofstream(root / "scenes" / (name + std::string(".json")))
        << R"({"objects": [{"name": ")" << name << R"(Object"}]})";
  auto catalog = SceneCatalog::Load(root.path());
  test::SceneTestContext ctx;
  catalog->Install(ctx.engine());
  ctx.loadNow("splash");

  ASSERT_TRUE(ctx.engine().scenes().Prepare("Ready"));
  // Frames go on while the file is parsed on its own thread.
  for (int frame = 0; ctx.engine().scenes().preparing(); ++frame) {
    ASSERT_LT(frame, 1000000) << "the scene never became ready";
    ctx.frames(1);
  }
  fs::remove(root / "scenes/Ready.json");
  fs::remove(root / "scenes/Late.json");

  ctx.loadNow("Ready");
  EXPECT_TRUE(GameObject::Find("ReadyObject"));
  EXPECT_THROW(ctx.loadNow("Late"), DataError);
}

struct BadScene {
  const char* what;
  const char* objects;  // the scene file's "objects" array
  const char* message;  // a piece of the error
};

class SceneCatalogFaults : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneCatalogFaults, NameTheFileAndTheFault) {
  TempDir root;
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes.json")
      << R"({"scenes": [{"name": "splash", "index": 0, "file": "scenes/splash.json"}]})";
  std::ofstream(root / "scenes" / "splash.json") << R"({"objects": )" << GetParam().objects << "}";
  try {
    SceneCatalog::Load(root.path())->LoadAll();
    ADD_FAILURE() << "loaded a faulty scene: " << GetParam().what;
  } catch (const DataError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("splash.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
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
