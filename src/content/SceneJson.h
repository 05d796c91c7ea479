#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/Vector3.h"

namespace tv {

// Small pieces of scene-file JSON that the level builders share.
inline nlohmann::json Vec(Vector3 v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}

// A mesh renderer component: a primitive `mesh` of `size` in `material`.
inline nlohmann::json Look(const char* mesh, nlohmann::json size, const std::string& material,
                           bool shadows = true) {
  return {{"class", "MeshRenderer"},
          {"fields",
           {{"mesh", mesh},
            {"size", std::move(size)},
            {"sharedMaterial", material},
            {"castShadows", shadows}}}};
}

}  // namespace tv
