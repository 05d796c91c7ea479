/*
 * Reads the game's scenes on demand and hands them to the engine. Load takes in the list alone;
 * the first call that needs a scene goes through Packed to Read, which swaps level folders for
 * shelves, fills in level counts, expands templates and checks the result before it is stored.
 * Prepare reaches the same point in steps. Install ties this to the engine: a scene's build
 * callback unpacks the stored objects, and asset lookups go to the level templates and libraries.
 * The caches have no lock, so they belong to the main thread.
 */
#include "content/SceneCatalog.h"

#include <chrono>
#include <fstream>
#include <map>
#include <set>

#include "content/CarCatalog.h"
#include "content/DataFile.h"
#include "content/DerbyArenaData.h"
#include "content/LevelTemplate.h"
#include "content/PrefabLibrary.h"
#include "content/RaceTrack.h"
#include "content/SceneBuilder.h"
#include "content/StuntTrack.h"
#include "devtools/DebuggerWindow.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"

namespace tv {

using Json = nlohmann::json;

namespace {
// How many opponent templates the race controller of a scene holds.
int OpponentTemplates(const Json& objects) {
  // Looks at top-level objects as the scene file writes them, before templates are expanded, and
  // stops at the first match. Four entries in "OpponentPlayers" give 4; a scene without the class
  // gives 0.
  for (const Json& object : objects)
    for (const Json& c : object.value("components", Json::array()))
      if (c.value("class", "") == "RaceModeIGM")
        return static_cast<int>(
            c.value("fields", Json::object()).value("OpponentPlayers", Json::array()).size());
  return 0;
}

// Field values that come from the level data, so that a level count in a scene can never
// disagree with the level files: {"levelCount": "levels/race"} is the number of level files in
// that folder.
void ResolveLevelValues(Json& objects, const std::filesystem::path& dataRoot,
                        const std::filesystem::path& file) {
  // Replaces a value in place, and only an object whose single key is "levelCount"; a {"ref": ...}
  // has one key too but stays as it is. A folder with 12 .json files directly in it yields 12.
  auto resolve = [&](Json& value) {
    if (!value.is_object() || value.size() != 1) return;
    if (value.contains("levelCount") && value["levelCount"].is_string()) {
      int count = 0;
      std::filesystem::path folder = dataRoot / value["levelCount"].get<std::string>();
      if (std::filesystem::is_directory(folder))
        for (auto& entry : std::filesystem::directory_iterator(folder))
          count += entry.path().extension() == ".json";
      if (count == 0) throw DataError(file, "no level files in " + folder.string());
      value = count;
    }
  };
  for (Json& object : objects) {
    if (!object.is_object()) continue;
    if (object.contains("components") && object["components"].is_array())
      for (Json& c : object["components"])
        if (c.is_object() && c.contains("fields") && c["fields"].is_object())
          for (auto& [name, value] : c["fields"].items()) resolve(value);
    if (object.contains("children") && object["children"].is_array())
      ResolveLevelValues(object["children"], dataRoot, file);
  }
}
}  // namespace

std::shared_ptr<const SceneCatalog> SceneCatalog::Load(const std::filesystem::path& dataRoot) {
  auto catalog = std::make_shared<SceneCatalog>();
  catalog->dataRoot_ = dataRoot;
  std::filesystem::path index = dataRoot / "scenes.json";
  nlohmann::json root = ReadDataFile(index);
  if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array())
    throw DataError(index, "needs a \"scenes\" array");
  // Names are the keys of packed_, reading_ and shelved_, so two scenes with one name would share
  // their data.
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
    Scene scene{entry["name"], entry["index"], dataRoot / entry["file"].get<std::string>()};
    if (!names.insert(scene.name).second)
      throw DataError(index, "scene \"" + scene.name + "\" is listed twice");
    if (!positions.insert(scene.buildIndex).second)
      throw DataError(index, "build index " + std::to_string(scene.buildIndex) + " is used twice");
    // scenes_ grows only here. Install keeps references to its elements, which a later push_back
    // could leave dangling.
    catalog->scenes_.push_back(std::move(scene));
  }
  return catalog;
}

const PrefabLibrary& SceneCatalog::prefabs() const {
  if (!prefabs_) prefabs_ = PrefabLibrary::Load(dataRoot_);
  return *prefabs_;
}

const CarCatalog& SceneCatalog::cars() const {
  if (!cars_) cars_ = CarCatalog::Load(dataRoot_);
  return *cars_;
}

const std::vector<uint8_t>& SceneCatalog::Packed(const Scene& scene) const {
  auto it = packed_.find(scene.name);
  if (it == packed_.end()) it = packed_.emplace(scene.name, Json::to_cbor(Read(scene))).first;
  return it->second;
}

// Moves one step per call and does not wait for the parser. The first call starts the thread and
// returns false, later ones return false until the parse is ready, and the next then checks and
// packs through Packed. Only ReadDataFile runs off the main thread; an exception it throws is kept
// in the future and comes out of Read.
bool SceneCatalog::Prepare(const Scene& scene) const {
  if (packed_.contains(scene.name)) return true;
  auto reading = reading_.find(scene.name);
  if (reading == reading_.end()) {
    reading_.emplace(scene.name, std::async(std::launch::async, ReadDataFile, scene.file));
    return false;
  }
  if (reading->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  Packed(scene);
  return true;
}

Json SceneCatalog::Objects(const Scene& scene) const {
  return Json::from_cbor(Packed(scene));
}

void SceneCatalog::LoadAll() const {
  cars();
  prefabs().CheckAll();
  for (const Scene& scene : scenes_)
    for (const auto& level : Levels(scene)) level->Objects();
}

std::vector<std::shared_ptr<const LevelTemplate>> SceneCatalog::Levels(const Scene& scene) const {
  // Called for its effect: the first read of the scene fills shelved_ through Shelf. Without it an
  // unread scene would give an empty list.
  Objects(scene);
  std::vector<std::shared_ptr<const LevelTemplate>> levels;
  for (const auto& level : shelved_[scene.name]) levels.push_back(level);
  return levels;
}

Json SceneCatalog::Shelf(const Scene& scene, const std::string& kind, const std::string& folder,
                         const std::string& name, int templates) const {
  // Captures by value because the templates keep the writer after this call. Any kind but the
  // first two is taken as a derby arena.
  LevelTemplate::Writer write = [templates, kind](const std::filesystem::path& file,
                                                  const Json& level) {
    if (kind == "stuntLevels") return StuntTrack::Build(file, level);
    if (kind == "raceLevels") return RaceTrack::Build(file, level, templates);
    return DerbyArenaData::Build(file, level);
  };
  bool derby = kind == "derbyLevels";
  std::vector<std::filesystem::path> files = NumberedLevelFiles(
      dataRoot_ / folder, derby ? "index" : "number", derby ? 0 : 1, derby ? "arena" : "level");
  if (files.empty()) throw DataError(dataRoot_ / folder, "holds no level files");
  Json levels = Json::array();
  for (const std::filesystem::path& file : files) {
    // Named by scene: a race level checks its opponents against its own scene's templates.
    std::string level =
        scene.name + ":" +
        std::filesystem::relative(file, dataRoot_).replace_extension().generic_string();
    auto shelved = std::make_shared<LevelTemplate>(level, file, write, prefabs());
    levels_[level] = shelved;
    shelved_[scene.name].push_back(shelved);
    levels.push_back(level);
  }
  return {
      {"name", name},
      {"components", Json::array({{{"class", "LevelShelf"}, {"fields", {{"levels", levels}}}}})}};
}

Json SceneCatalog::Read(const Scene& scene) const {
  // A file still being parsed ahead is waited for rather than read twice.
  auto reading = reading_.extract(scene.name);
  // get() blocks until the parse is done and rethrows its error. It works once per future, so
  // extract has already taken the entry out of reading_.
  Json content = reading ? reading.mapped().get() : ReadDataFile(scene.file);
  if (!content.is_object() || !content.contains("objects") || !content["objects"].is_array())
    throw DataError(scene.file, "needs an \"objects\" array");
  // Levels written as data: each folder becomes a shelf of level templates, and the scene's
  // controller builds the one it plays.
  int templates = OpponentTemplates(content["objects"]);
  for (auto& object : content["objects"])
    for (const char* key : {"stuntLevels", "raceLevels", "derbyLevels"})
      if (object.is_object() && object.contains(key)) {
        if (!object[key].is_string() || !object.value("name", Json()).is_string())
          throw DataError(scene.file, std::string("\"") + key + "\" needs a folder and a \"name\"");
        object = Shelf(scene, key, object[key], object["name"], templates);
      }
  // Counts are resolved before expansion, so they cover fields written in the scene file, not
  // those inside a template. Shelves, counts and copies must all be settled before
  // SceneBuilder::Check, which refuses keys such as "raceLevels" and "prefab" and an object given
  // to an int field.
  ResolveLevelValues(content["objects"], dataRoot_, scene.file);
  Json objects = prefabs().Expand(scene.file, std::move(content["objects"]));
  content = nullptr;
  SceneBuilder::Check(scene.file, objects);
  return objects;
}

void SceneCatalog::Install(Engine& engine) const {
  bool console = engine.config().settings.debugConsole;
  for (const Scene& scene : scenes_)
    engine.scenes().Register(
        scene.name, scene.buildIndex,
        [this, &scene, console] {
          // First, so that the console hears the scene's own start-up lines.
          if (console) GameObject::Create("DebuggerWindow")->AddComponent<DebuggerWindow>();
          // The unpacked tree is a temporary that lives until Build returns, long enough for the
          // field pointers Build keeps into it.
          SceneBuilder::Build(scene.file, Objects(scene));
        },
        [this, &scene] { return Prepare(scene); });
  // Level names are tried first and are known only once their scene has been read. Another name
  // goes to the prefab library, which gives null when it has no such template.
  engine.SetAssetSource<Prefab>([this](const std::string& name) -> std::shared_ptr<Prefab> {
    if (auto level = levels_.find(name); level != levels_.end()) return level->second;
    return prefabs().Find(name);
  });
  engine.SetAssetSource<CarTuning>([this](const std::string& name) { return cars().Find(name); });
}

}  // namespace tv
