#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"

namespace tv {

class CarCatalog;
class Engine;
class PrefabLibrary;

// Every scene of the game as read from data/scenes.json and the scene files it lists. Loading
// checks each object, class, field and value; building turns a checked scene into objects.
class SceneCatalog {
 public:
  // Throws DataError naming the file and the fault.
  static std::shared_ptr<const SceneCatalog> Load(const std::filesystem::path& dataRoot);

  struct Scene {
    std::string name;
    int buildIndex;
    std::filesystem::path file;
    // The checked objects, packed as CBOR: a game's scenes held as JSON trees took ten times
    // the room, so each is unpacked only while it is built.
    std::vector<uint8_t> packed;
    nlohmann::json objects() const { return nlohmann::json::from_cbor(packed); }
  };
  const std::vector<Scene>& scenes() const { return scenes_; }

  const PrefabLibrary& prefabs() const { return *prefabs_; }
  const CarCatalog& cars() const { return *cars_; }

  // Registers every scene with the engine's loader (each build creates the scene's objects)
  // and makes the templates available to it. The catalog must outlive the engine.
  void Install(Engine& engine) const;

 private:
  std::vector<Scene> scenes_;
  std::shared_ptr<const PrefabLibrary> prefabs_;
  std::shared_ptr<const CarCatalog> cars_;
};

}  // namespace tv
