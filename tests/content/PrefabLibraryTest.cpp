/*
 * Writes a small data folder of templates and one scene, then checks how copies are made from it.
 * Scene loading goes through SceneCatalog, Install and loadNow, while the second test loads a
 * template by name and instantiates it directly. Both look at references inside a copy, which must
 * point into that copy, and at values changed where a template is reused. The last test swaps in
 * faulty scene files and expects errors that name them.
 */
#include "content/PrefabLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/SceneCatalog.h"
#include "core/LevelDataScript.h"
#include "platform/store/TempDir.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// A data folder of its own: a level template whose record points into it, a template that
// holds two of them, and a scene that places both with changes.
class PrefabLibraryTest : public ::testing::Test {
 protected:
  TempDir root;

  // Paths are relative to root. Writing a file again replaces its text, which the fault test uses
  // to swap the scene.
  void Write(const fs::path& file, std::string_view text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
  void SetUp() override {
    // References are looked up from the template's own object: "Start" is its child and "." the
    // object itself.
    Write("prefabs/levels/Level.json", R"({"object": {
      "name": "Level",
      "components": [{"class": "LevelDataScript",
                      "fields": {"spawnPoint": {"ref": "Start"}, "checkpoints": {"ref": "."}}}],
      "children": [{"name": "Start", "position": [0, 1, 0]}]}})");
    // The reference added to B is written in Pair, so it is looked up from Pair: "A/Start" names
    // the sibling copy's child, not anything under B.
    Write("prefabs/levels/Pair.json", R"({"object": {
      "name": "Pair",
      "children": [{"prefab": "levels/Level", "name": "A"},
                   {"prefab": "levels/Level", "name": "B", "position": [10, 0, 0],
                    "components": [{"class": "LevelDataScript",
                                    "fields": {"finishCameraTargetPosition": {"ref": "A/Start"}}}]}]}})");
    // Here the template's object is itself a copy of another. Its child Start has the same name as
    // one in Level, so it changes that child rather than adding a second.
    Write("prefabs/levels/Timed.json", R"({"object": {"prefab": "levels/Level", "name": "Timed",
      "components": [{"class": "LevelDataScript", "fields": {"LevelTimer": 45}}],
      "children": [{"name": "Start", "position": [0, 7, 0]}]}})");
    Write("scenes.json",
          R"({"scenes": [{"name": "splash", "index": 0, "file": "scenes/splash.json"}]})");
    // Extra matches no child of Level and so is added beside Start.
    Write("scenes/splash.json", R"({"objects": [
      {"prefab": "levels/Pair", "name": "Twins", "position": [0, 0, 5]},
      {"prefab": "levels/Level", "name": "Solo", "tag": "finish",
       "components": [{"class": "LevelDataScript", "fields": {"LevelTimer": 30}}],
       "children": [{"name": "Extra"}]}]})");
  }
};

TEST_F(PrefabLibraryTest, CopiesPointIntoThemselvesAndTakeTheirChanges) {
  auto catalog = SceneCatalog::Load(root.path());
  test::SceneTestContext ctx;
  catalog->Install(ctx.engine());
  ctx.loadNow("splash");

  GameObject* a = GameObject::Find("A");
  GameObject* b = GameObject::Find("B");
  ASSERT_TRUE(a && b);
  auto* recordA = a->GetComponent<LevelDataScript>();
  auto* recordB = b->GetComponent<LevelDataScript>();
  EXPECT_EQ(recordA->spawnPoint.get(), a->transform().Find("Start"));
  EXPECT_EQ(recordA->checkpoints.get(), &a->transform());
  EXPECT_EQ(recordB->spawnPoint.get(), b->transform().Find("Start"));
  EXPECT_EQ(recordB->finishCameraTargetPosition.get(), a->transform().Find("Start"));
  // B sits at x 10 within Pair, and Twins is placed at z 5, giving 10 and 5 in the world.
  EXPECT_FLOAT_EQ(b->transform().position().x, 10);
  EXPECT_FLOAT_EQ(b->transform().position().z, 5);

  GameObject* solo = GameObject::Find("Solo");
  ASSERT_TRUE(solo);
  EXPECT_EQ(solo->tag, "finish");
  EXPECT_FLOAT_EQ(solo->GetComponent<LevelDataScript>()->LevelTimer, 30);
  EXPECT_EQ(solo->GetComponent<LevelDataScript>()->spawnPoint.get(),
            solo->transform().Find("Start"));
  EXPECT_NE(solo->transform().Find("Extra"), nullptr);
}

TEST_F(PrefabLibraryTest, InstantiatedCopiesArePosedAndAwake) {
  auto catalog = SceneCatalog::Load(root.path());
  test::SceneTestContext ctx;
  catalog->Install(ctx.engine());
  auto level = AssetTraits<Prefab>::Load("levels/Level");
  ASSERT_TRUE(level);
  GameObject* first = Instantiate(*level, {3, 0, 0}, Quaternion::Euler(0, 90, 0));
  GameObject* second = Instantiate(*level, {-3, 0, 0}, Quaternion::identity());
  EXPECT_NE(first, second);
  auto* record = second->GetComponent<LevelDataScript>();
  ASSERT_TRUE(record && record->isActiveAndEnabled());
  EXPECT_EQ(record->spawnPoint.get(), second->transform().Find("Start"));
  // Start is 1 straight above its parent, on the axis of the 90 degree turn, so x stays 3; the
  // tolerance absorbs rounding in the rotation.
  EXPECT_NEAR(first->transform().Find("Start")->position().x, 3, 1e-5);
  // An unknown name gives an empty result here, whereas a scene that uses one fails to load.
  EXPECT_FALSE(AssetTraits<Prefab>::Load("levels/Missing"));

  // A template layered on another keeps the base's insides and takes its own values.
  GameObject* timed = Instantiate(*AssetTraits<Prefab>::Load("levels/Timed"), {}, {});
  EXPECT_EQ(timed->name, "Timed");
  EXPECT_FLOAT_EQ(timed->GetComponent<LevelDataScript>()->LevelTimer, 45);
  EXPECT_EQ(timed->GetComponent<LevelDataScript>()->spawnPoint.get(),
            timed->transform().Find("Start"));
  EXPECT_EQ(timed->transform().childCount(), 1);
  EXPECT_FLOAT_EQ(timed->transform().Find("Start")->position().y, 7);
}

TEST_F(PrefabLibraryTest, FaultsNameTheFile) {
  struct Case {
    const char* scene;
    const char* message;
  };
  // The last case asks for a child that Level lacks, so the reference cannot be filled.
  const Case cases[] = {
      {R"([{"prefab": "levels/Nope", "name": "X"}])", "no template named \"levels/Nope\""},
      {R"([{"prefab": "levels/Level", "name": "X", "colour": 2}])", "X: unknown key \"colour\""},
      {R"([{"prefab": 3}])", "\"prefab\" must be a name"},
      {R"([{"prefab": "levels/Level", "components": [{"class": "LevelDataScript",
           "fields": {"spawnPoint": {"ref": "Nowhere"}}}]}])",
       "LevelDataScript.spawnPoint cannot take"},
  };
  for (const Case& c : cases) {
    Write("scenes/splash.json", std::string(R"({"objects": )") + c.scene + "}");
    try {
      // Load and LoadAll share the try block, so the fault may surface in either.
      SceneCatalog::Load(root.path())->LoadAll();
      ADD_FAILURE() << "loaded " << c.scene;
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("splash.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
  Write("prefabs/loop/Self.json",
        R"({"object": {"name": "Self", "children": [{"prefab": "loop/Self"}]}})");
  EXPECT_THROW(SceneCatalog::Load(root.path())->LoadAll(), DataError);
}

}  // namespace
}  // namespace tv
