#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelTemplate.h"
#include "content/SceneCatalog.h"
#include "platform/render/ModelFile.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kData = TARVELO_SOURCE_DATA_DIR;

// Every string naming a .glb file in `j`, with where it was found.
void Collect(const Json& j, const std::string& where, std::map<std::string, std::string>& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > 4 && s.ends_with(".glb")) out.emplace(s, where);
  } else if (j.is_structured()) {
    for (const Json& item : j) Collect(item, where, out);
  }
}

std::set<std::string> GameMaterials() {
  std::set<std::string> names;
  Json file = Json::parse(std::ifstream(kData / "materials.json"));
  for (const Json& m : file["materials"]) names.insert(m["name"].get<std::string>());
  return names;
}

// Triangles a model of each folder may have: the game renders in software.
size_t Budget(const std::string& model) {
  struct Family {
    const char* folder;
    size_t triangles;
  };
  for (const Family& f :
       {Family{"models/cars/Wheel.glb", 400}, Family{"models/cars/MonsterWheel.glb", 400},
        Family{"models/cars/", 3000}, Family{"models/", 900}})
    if (model.starts_with(f.folder)) return f.triangles;
  return 0;
}

// Every model file the data names (in its files and in the scenes the game builds from them,
// track pieces and arenas included) loads, draws only materials the game has, keeps within its
// triangle budget, and no model file lies unused.
TEST(ModelFiles, EveryModelTheDataNamesLoadsWithTheGamesMaterials) {
  std::map<std::string, std::string> named;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kData))
    if (e.path().extension() == ".json")
      Collect(Json::parse(std::ifstream(e.path())), e.path().string(), named);
  auto catalog = SceneCatalog::Load(kData);
  for (const SceneCatalog::Scene& scene : catalog->scenes()) {
    Collect(catalog->Objects(scene), "scene " + scene.name, named);
    for (const auto& level : catalog->Levels(scene))
      Collect(level->Objects(), level->file().string(), named);
  }
  ASSERT_FALSE(named.empty());

  std::set<std::string> materials = GameMaterials();
  for (const auto& [model, where] : named) {
    SCOPED_TRACE(model + " (named in " + where + ")");
    std::shared_ptr<const ModelFile> file;
    ASSERT_NO_THROW(file = ModelFile::Load(kData / model));
    size_t triangles = 0;
    for (const ModelFile::Part& part : file->parts()) {
      bool paint = part.material == "body" && model.starts_with("models/cars/");
      EXPECT_TRUE(paint || materials.contains(part.material))
          << "part '" << part.name << "' draws with '" << part.material << "'";
      EXPECT_FALSE(part.mesh->indices.empty()) << part.name;
      triangles += part.mesh->indices.size() / 3;
    }
    EXPECT_LE(triangles, Budget(model));
  }
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kData / "models"))
    if (e.path().extension() == ".glb") {
      EXPECT_TRUE(named.contains(fs::relative(e.path(), kData).generic_string()))
          << e.path() << " is named by no data";
    }
}

}  // namespace
}  // namespace tv
