/*
 * Turns a level file into scene objects on demand: the writer's output is expanded, checked and
 * only then placed in the scene, so a faulty level throws before placing starts.
 */
#include "content/LevelTemplate.h"

#include "content/DataFile.h"
#include "content/PrefabLibrary.h"
#include "content/SceneBuilder.h"

namespace tv {

LevelTemplate::LevelTemplate(std::string name, std::filesystem::path file, Writer write,
                             const PrefabLibrary& prefabs)
    : name_(std::move(name)), file_(std::move(file)), write_(std::move(write)), prefabs_(prefabs) {}

nlohmann::json LevelTemplate::Objects() const {
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back(write_(file_, ReadDataFile(file_)));
  // Writers may emit {"prefab"} entries, as the race track's props do, so expansion has to come
  // before the check.
  objects = prefabs_.Expand(file_, std::move(objects));
  SceneBuilder::Check(file_, objects);
  return objects;
}

GameObject* LevelTemplate::Build(Vector3 position, Quaternion rotation, Transform* parent) const {
  return SceneBuilder::Place(file_, Objects(), position, rotation, parent);
}

}  // namespace tv
