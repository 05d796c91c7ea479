#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Prefab.h"

namespace tv {

class PrefabLibrary;

// One level file as a template of scene objects: nothing of it is read until it is built, so a
// level scene holds only the level it plays. Each build reads the file anew, writes the level's
// objects with `write` (StuntTrack::Build and its neighbours), places the templates they name
// and checks the result; a fault throws DataError naming the level file and its entry.
class LevelTemplate : public Prefab {
 public:
  using Writer = std::function<nlohmann::json(const std::filesystem::path&, const nlohmann::json&)>;

  // `prefabs` must outlive the template.
  LevelTemplate(std::string name, std::filesystem::path file, Writer write,
                const PrefabLibrary& prefabs);

  const std::string& name() const override { return name_; }
  const std::filesystem::path& file() const { return file_; }
  GameObject* Build(Vector3 position, Quaternion rotation, Transform* parent) const override;
  // The level's checked objects (one, the level's own), read anew. Throws DataError.
  nlohmann::json Objects() const;

 private:
  std::string name_;
  std::filesystem::path file_;
  Writer write_;
  const PrefabLibrary& prefabs_;
};

}  // namespace tv
