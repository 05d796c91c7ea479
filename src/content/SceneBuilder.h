#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tv {

// Turns a scene file's "objects" array into scene objects.
//
// Each object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"class", "fields": {...}}], "children": [...]}; only "name" is
// required. Field values are JSON literals, [x, y, z] for vectors, or {"ref": "Path/To/Object"}
// for a scene object, named by its path from the scene's top level.
struct SceneBuilder {
  // Throws DataError naming the file and the faulty object, class, field or value.
  static void Check(const std::filesystem::path& file, const nlohmann::json& objects);
  // Builds a checked scene into the running game's active scene.
  static void Build(const std::filesystem::path& file, const nlohmann::json& objects);
};

}  // namespace tv
