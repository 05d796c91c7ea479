#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tv {

class GameObject;
class Transform;

// Turns a scene file's "objects" array into scene objects.
//
// Each object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"class", "fields": {...}}], "children": [...]}; only "name" is
// required. Field values are JSON literals, [x, y, z] for vectors, or {"ref": "Path/To/Object"}
// for a scene object, named by its path from the scene's top level.
struct SceneBuilder {
  // Throws DataError naming the file and the faulty object, class, field or value.
  static void Check(const std::filesystem::path& file, const nlohmann::json& objects);
  // Builds checked objects into the running game's active scene, at its top level or under
  // `parent`; returns the top-level objects made.
  static std::vector<GameObject*> Build(const std::filesystem::path& file,
                                        const nlohmann::json& objects, Transform* parent = nullptr);
  // Builds one checked object as a template's copy: under `parent` (the top level when null),
  // posed in the world, with every field set before any of it wakes; awake on return.
  static GameObject* Place(const std::filesystem::path& file, const nlohmann::json& objects,
                           Vector3 position, Quaternion rotation, Transform* parent);
};

}  // namespace tv
