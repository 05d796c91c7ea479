#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Prefab.h"

namespace tv {

// The templates under data/prefabs/, each file {"object": {...}} named by its path without
// ".json" ("cars/Car_0"). Inside a template, object references are paths from its own root
// ("WheelFL", or "." for the root itself).
//
// Scene files (and templates) place a copy with {"prefab": NAME, ...}: "name", "tag", "layer",
// "active", "position", "rotation" and "scale" replace the template's; "components" entries
// add fields to the template's component of the same class, or add the component; "children"
// change the template's child of the same name in the same way, or are added; a change's
// "rename" gives the changed object a new name (references to it must use it). References
// written there are the scene's own paths.
//
// Each template is read and checked when first used (main thread only).
class PrefabLibrary {
 public:
  // Finds the templates' files.
  static std::shared_ptr<const PrefabLibrary> Load(const std::filesystem::path& dataRoot);

  // The objects with every {"prefab"} entry replaced by its copy. Throws DataError. Taken by
  // value: a whole game's levels pass through here, and moving them halves the peak.
  nlohmann::json Expand(const std::filesystem::path& file, nlohmann::json objects) const;
  // The checked template, or null when there is none of that name. Throws DataError naming the
  // template's file and its fault.
  std::shared_ptr<Prefab> Find(const std::string& name) const;
  // Reads and checks every template now. Throws DataError.
  void CheckAll() const;
  size_t size() const { return files_.size(); }

 private:
  class JsonPrefab;
  nlohmann::json ExpandList(const std::filesystem::path& file, nlohmann::json objects,
                            const std::string& prefix, int depth) const;
  // A template's object with references from its own root ("." is the root).
  nlohmann::json Relative(const std::filesystem::path& file, const std::string& name,
                          int depth) const;
  // A copy of the entry's template with the entry's changes. Given a prefix (the path of the
  // copy's parent, "" at the top), its references become paths from the top.
  nlohmann::json Place(const std::filesystem::path& file, const nlohmann::json& entry,
                       const std::optional<std::string>& prefix, int depth) const;
  // Applies a copy's changes to `target` (the copy, or one of its children).
  void Change(const std::filesystem::path& file, nlohmann::json& target,
              const nlohmann::json& changes, const std::string& path,
              const std::string& childPrefix, int depth) const;
  const nlohmann::json& Raw(const std::filesystem::path& file, const std::string& name) const;

  std::map<std::string, std::filesystem::path> files_;
  // Read on first use.
  mutable std::map<std::string, nlohmann::json> raw_;  // as written
  mutable std::map<std::string, std::shared_ptr<JsonPrefab>> prefabs_;
};

}  // namespace tv
