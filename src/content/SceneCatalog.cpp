#include "content/SceneCatalog.h"

#include <fstream>
#include <map>
#include <set>

#include "content/CarCatalog.h"
#include "content/DataFile.h"
#include "content/PrefabLibrary.h"
#include "content/SceneBuilder.h"
#include "content/StuntTrack.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"

namespace tv {

using Json = nlohmann::json;

std::shared_ptr<const SceneCatalog> SceneCatalog::Load(const std::filesystem::path& dataRoot) {
  auto catalog = std::make_shared<SceneCatalog>();
  // Cars first: templates name their tunings.
  catalog->cars_ = CarCatalog::Load(dataRoot);
  catalog->prefabs_ = PrefabLibrary::Load(dataRoot);
  std::filesystem::path index = dataRoot / "scenes.json";
  nlohmann::json root = ReadDataFile(index);
  if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array())
    throw DataError(index, "needs a \"scenes\" array");
  std::set<std::string> names;
  std::set<int> positions;
  for (const auto& entry : root["scenes"]) {
    if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
        !entry.value("index", nlohmann::json()).is_number_integer() ||
        !entry.value("file", nlohmann::json()).is_string())
      throw DataError(index,
                      "each scene needs a string \"name\", an integer \"index\" and a "
                      "string \"file\": " +
                          entry.dump());
    Scene scene{entry["name"], entry["index"], dataRoot / entry["file"].get<std::string>(), {}};
    if (!names.insert(scene.name).second)
      throw DataError(index, "scene \"" + scene.name + "\" is listed twice");
    if (!positions.insert(scene.buildIndex).second)
      throw DataError(index, "build index " + std::to_string(scene.buildIndex) + " is used twice");
    nlohmann::json content = ReadDataFile(scene.file);
    if (!content.is_object() || !content.contains("objects") || !content["objects"].is_array())
      throw DataError(scene.file, "needs an \"objects\" array");
    for (auto& object : content["objects"])
      if (object.is_object() && object.contains("stuntLevels")) {
        if (!object["stuntLevels"].is_string() || !object.value("name", Json()).is_string())
          throw DataError(scene.file, "\"stuntLevels\" needs a folder and a \"name\"");
        object = StuntTrack::LoadAll(dataRoot / object["stuntLevels"].get<std::string>(),
                                     object["name"]);
      }
    scene.objects = catalog->prefabs_->Expand(scene.file, content["objects"]);
    SceneBuilder::Check(scene.file, scene.objects);
    catalog->scenes_.push_back(std::move(scene));
  }
  return catalog;
}

void SceneCatalog::Install(Engine& engine) const {
  for (const Scene& scene : scenes_)
    engine.scenes().Register(scene.name, scene.buildIndex,
                             [&scene] { SceneBuilder::Build(scene.file, scene.objects); });
  engine.SetAssetSource<Prefab>(
      [prefabs = prefabs_](const std::string& name) { return prefabs->Find(name); });
  engine.SetAssetSource<CarTuning>(
      [cars = cars_](const std::string& name) { return cars->Find(name); });
}

}  // namespace tv
