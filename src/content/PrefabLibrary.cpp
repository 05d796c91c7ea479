/*
 * Finds template files, reads them on demand and merges copies of them into scene JSON. Expansion
 * walks a list of objects; at a prefab entry it fetches the template, expands what that holds,
 * turns its references into paths from the scene's top and then applies the entry's changes.
 * Changes can add further entries, which go back through the same expansion. Two caches filled
 * from const methods hold the raw templates and the finished, checked ones.
 */
#include "content/PrefabLibrary.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "content/DataFile.h"
#include "content/SceneBuilder.h"
#include "content/SceneCatalog.h"
#include "platform/core/GameObject.h"

namespace tv {

namespace {

using Json = nlohmann::json;
// A template that holds itself would recurse without end. Depth grows by one for each template
// inside another, so depths 0 to 7 pass and a ninth level throws.
constexpr int kMaxNesting = 8;

// Makes a template's own references (paths from its root) into paths from `base`.
void Rebase(Json& v, const std::string& base) {
  // With base "Level/Car", "WheelFL" becomes "Level/Car/WheelFL" and "." becomes "Level/Car". Only
  // an object whose sole key is "ref" counts as a reference. Running this twice with the same base
  // would put the prefix on twice.
  if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
    std::string path = v["ref"];
    v["ref"] = path == "." ? base : base + "/" + path;
    return;
  }
  if (v.is_object() || v.is_array())
    for (auto& item : v) Rebase(item, base);
}

}  // namespace

// A finished template: its JSON is already expanded and checked, so building it only has to place
// it.
class PrefabLibrary::JsonPrefab : public Prefab {
 public:
  JsonPrefab(std::string name, std::filesystem::path file, Json object)
      : name_(std::move(name)),
        file_(std::move(file)),
        objects_(Json::array({std::move(object)})) {}
  const std::string& name() const override { return name_; }
  const Json& objects() const { return objects_; }
  const std::filesystem::path& file() const { return file_; }

  GameObject* Build(Vector3 position, Quaternion rotation, Transform* parent) const override {
    return SceneBuilder::Place(file_, objects_, position, rotation, parent);
  }

 private:
  std::string name_;
  std::filesystem::path file_;
  Json objects_;  // one object, its references from the scene's top
};

std::shared_ptr<const PrefabLibrary> PrefabLibrary::Load(const std::filesystem::path& dataRoot) {
  auto library = std::make_shared<PrefabLibrary>();
  std::filesystem::path folder = dataRoot / "prefabs";
  // Without the folder the library is simply empty, and a lookup then finds nothing.
  if (std::filesystem::is_directory(folder))
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        library->files_
            [std::filesystem::relative(entry.path(), folder).replace_extension().generic_string()] =
            entry.path();
  return library;
}

std::shared_ptr<Prefab> PrefabLibrary::Find(const std::string& name) const {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
  auto file = files_.find(name);
  if (file == files_.end()) return nullptr;
  // Expanding a scene made of one bare entry rebases the references onto the template's own name,
  // as placing it as a top object needs.
  Json object = Expand(file->second, Json::array({Json{{"prefab", name}}}))[0];
  SceneBuilder::Check(file->second, Json::array({object}));
  auto prefab = std::make_shared<JsonPrefab>(name, file->second, std::move(object));
  // Stored only after the check has passed, so a faulty template throws again at the next request
  // instead of being served from the cache.
  prefabs_[name] = prefab;
  return prefab;
}

void PrefabLibrary::CheckAll() const {
  for (auto& [name, file] : files_) Find(name);
}

const Json& PrefabLibrary::Raw(const std::filesystem::path& file, const std::string& name) const {
  if (auto it = raw_.find(name); it != raw_.end()) return it->second;
  auto found = files_.find(name);
  if (found == files_.end()) throw DataError(file, "no template named \"" + name + "\"");
  Json content = ReadDataFile(found->second);
  if (!content.is_object() || !content.contains("object") || !content["object"].is_object())
    throw DataError(found->second, "needs an \"object\"");
  // Map nodes stay where they are, so the returned reference remains valid while other templates
  // are added.
  return raw_[name] = std::move(content["object"]);
}

Json PrefabLibrary::Expand(const std::filesystem::path& file, Json objects) const {
  try {
    return ExpandList(file, std::move(objects), "", 0);
  } catch (const Json::exception& e) {
    // A shape the checks do not foresee still names its file.
    throw DataError(file, std::string("unexpected shape: ") + e.what());
  }
}

Json PrefabLibrary::ExpandList(const std::filesystem::path& file, Json objects,
                               const std::string& prefix, int depth) const {
  if (!objects.is_array()) return objects;  // the checker names this fault
  for (Json& o : objects) {
    if (o.is_object() && o.contains("prefab")) {
      o = Place(file, o, prefix, depth);
      continue;
    }
    // The prefix grows with each level: children of "Level1" at the top are expanded under
    // "Level1/". An object without a string name gives no path to build on, so its children are
    // left as they stand.
    if (o.is_object() && o.contains("children") && o.contains("name") && o["name"].is_string())
      o["children"] = ExpandList(file, std::move(o["children"]),
                                 prefix + o["name"].get<std::string>() + "/", depth);
  }
  return objects;
}

Json PrefabLibrary::Relative(const std::filesystem::path& file, const std::string& name,
                             int depth) const {
  if (depth >= kMaxNesting)
    throw DataError(file, "templates nest too deep at \"" + name + "\" (a template holds itself?)");
  Json raw = Raw(file, name);
  // A template may itself be a changed copy of another one. Passing no prefix keeps its references
  // relative to the root, ready for the caller to rebase once; an empty prefix would put the
  // root's name in front of them.
  if (raw.is_object() && raw.contains("prefab")) return Place(file, raw, std::nullopt, depth + 1);
  // The empty prefix makes references inside nested copies start at this template's root: "Hub"
  // within a child copy named "Wheel" becomes "Wheel/Hub".
  if (raw.contains("children"))
    raw["children"] = ExpandList(file, std::move(raw["children"]), "", depth + 1);
  return raw;
}

Json PrefabLibrary::Place(const std::filesystem::path& file, const Json& entry,
                          const std::optional<std::string>& prefix, int depth) const {
  if (!entry["prefab"].is_string()) throw DataError(file, "\"prefab\" must be a name");
  std::string name = entry["prefab"];
  Json placed = Relative(file, name, depth);
  // The new name has to be in place first, because the path that references are rebased onto
  // contains it.
  if (entry.contains("name")) placed["name"] = entry["name"];
  if (!placed.contains("name") || !placed["name"].is_string())
    throw DataError(file, "a copy of \"" + name + "\" needs a string \"name\"");
  std::string path = prefix.value_or("") + placed["name"].get<std::string>();
  std::string childPrefix;
  // Rebasing comes before the changes: references written in the entry are already paths from the
  // top and must not get the prefix too. Without a prefix, the path serves only for error
  // messages.
  if (prefix) {
    Rebase(placed, path);
    childPrefix = path + "/";
  }
  Change(file, placed, entry, path, childPrefix, depth);
  return placed;
}

void PrefabLibrary::Change(const std::filesystem::path& file, Json& target, const Json& changes,
                           const std::string& path, const std::string& childPrefix,
                           int depth) const {
  static const std::set<std::string> kReplaced = {"name",     "tag",      "layer", "active",
                                                  "position", "rotation", "scale"};
  for (auto& [key, value] : changes.items()) {
    // The name was applied by the caller or served to find this child, so it is no change here;
    // "rename" exists for that.
    if (key == "prefab" || key == "name") continue;
    if (key == "rename") {
      if (!value.is_string()) throw DataError(file, path + ": \"rename\" must be a string");
      target["name"] = value;
    } else if (kReplaced.contains(key)) {
      target[key] = value;
    } else if (key == "components") {
      if (!value.is_array()) throw DataError(file, path + ": \"components\" must be an array");
      // Indexing a missing key creates a null, which the next line turns into an empty list.
      Json& mine = target["components"];
      if (!mine.is_array()) mine = Json::array();
      for (const Json& c : value) {
        if (!c.is_object() || !c.value("class", Json()).is_string())
          throw DataError(file, path + ": a component without a string \"class\"");
        // Only the first component of the class is found, so a second one of that class in the
        // template cannot be changed from an entry.
        auto same = std::find_if(mine.begin(), mine.end(), [&](const Json& m) {
          return m.is_object() && m.value("class", Json()) == c["class"];
        });
        if (same == mine.end()) {
          mine.push_back(c);
        } else if (c.contains("fields")) {
          if (!c["fields"].is_object() || !(*same).value("fields", Json::object()).is_object())
            throw DataError(file, path + ": " + c["class"].get<std::string>() +
                                      " \"fields\" must be an object");
          // Fields are replaced one by one: those not named keep the template's value, while an
          // array or object given as a value replaces the old one whole.
          for (auto& [field, v] : c["fields"].items()) (*same)["fields"][field] = v;
        }
      }
    } else if (key == "children") {
      if (!value.is_array()) throw DataError(file, path + ": \"children\" must be an array");
      Json& mine = target["children"];
      if (!mine.is_array()) mine = Json::array();
      for (const Json& child : value) {
        // A child of the same name is changed in place; any other is added.
        auto same = std::find_if(mine.begin(), mine.end(), [&](const Json& m) {
          // An entry with "prefab" never matches, even if its name is taken: it is a new copy and
          // not a change.
          return child.is_object() && !child.contains("prefab") && child.contains("name") &&
                 m.is_object() && m.value("name", Json()) == child["name"];
        });
        if (same != mine.end()) {
          std::string name = child["name"];
          Change(file, *same, child, path + "/" + name, childPrefix + name + "/", depth);
        } else {
          // Added children may be template copies themselves, so they are expanded under this
          // object's path before joining the list.
          Json more = ExpandList(file, Json::array({child}), childPrefix, depth);
          mine.push_back(std::move(more[0]));
        }
      }
    } else {
      throw DataError(file, path + ": unknown key \"" + key + "\"");
    }
  }
}

}  // namespace tv
