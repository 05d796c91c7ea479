#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"

namespace tv {

class CarCatalog;
class Engine;
class LevelTemplate;
class PrefabLibrary;

// Every scene of the game as listed in data/scenes.json. A scene's file, its levels, the
// templates and the car tunings are read when first needed (a launch pays only for the scenes
// it shows); reading checks each object, class, field and value, and building turns a checked
// scene into objects. Everything runs on the main thread but the parsing of a scene file read
// ahead.
class SceneCatalog {
 public:
  // Reads the list of scenes. Throws DataError naming the file and the fault.
  static std::shared_ptr<const SceneCatalog> Load(const std::filesystem::path& dataRoot);

  struct Scene {
    std::string name;
    int buildIndex;
    std::filesystem::path file;
  };
  const std::vector<Scene>& scenes() const { return scenes_; }
  // The scene's checked objects, read on first use. Throws DataError naming the file and the
  // fault (a level file's fault names the level file and its entry).
  nlohmann::json Objects(const Scene& scene) const;
  // The level templates of the scene's level folders, in play order, read with the scene.
  // Throws DataError as Objects does.
  std::vector<std::shared_ptr<const LevelTemplate>> Levels(const Scene& scene) const;
  // Reads and checks every scene, level and template now. Throws DataError.
  void LoadAll() const;

  const PrefabLibrary& prefabs() const;
  const CarCatalog& cars() const;

  // Registers every scene with the engine's loader (each build creates the scene's objects, and
  // preparing one reads its file ahead: parsed on a thread of its own, then checked and packed
  // in a later frame) and makes the templates available to it. The catalog must outlive the
  // engine.
  void Install(Engine& engine) const;

 private:
  nlohmann::json Read(const Scene& scene) const;
  // The scene's checked objects packed, read on first use.
  const std::vector<uint8_t>& Packed(const Scene& scene) const;
  // A step of reading the scene ahead: true once it is packed.
  bool Prepare(const Scene& scene) const;
  // The scene object that stands for a folder of levels (`kind` is "stuntLevels",
  // "raceLevels" or "derbyLevels"): a LevelShelf of one template per level file, in order.
  nlohmann::json Shelf(const Scene& scene, const std::string& kind, const std::string& folder,
                       const std::string& name, int templates) const;

  std::filesystem::path dataRoot_;
  std::vector<Scene> scenes_;
  // Each scene's checked objects, read on first use and kept packed as CBOR: a game's scenes
  // held as JSON trees took ten times the room, so each is unpacked only while it is built.
  mutable std::map<std::string, std::vector<uint8_t>> packed_;
  // The files of scenes being prepared, parsed on threads of their own.
  mutable std::map<std::string, std::future<nlohmann::json>> reading_;
  // The level templates of the scenes read so far, by name ("Game:levels/stunt/03").
  mutable std::map<std::string, std::shared_ptr<LevelTemplate>> levels_;
  mutable std::map<std::string, std::vector<std::shared_ptr<LevelTemplate>>> shelved_;  // by scene
  mutable std::shared_ptr<const PrefabLibrary> prefabs_;
  mutable std::shared_ptr<const CarCatalog> cars_;
};

}  // namespace tv
