#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/render/Material.h"

namespace tv {

class Resources;

// The game's shared materials, read from data/materials.json:
//   {"materials": [{"name": "Asphalt", "shader": "Standard", "color": [r, g, b, a],
//                   "texture": "asphalt" | "Some/Resource", "tiling": [x, y], "offset": [x, y],
//                   "floats": {"_Shininess": 0.4}, "colors": {"_SpecColor": [r, g, b]}}]}
// Only "name" is required; the shader defaults to "Standard". A texture is a painted built-in
// (Texture::BuiltinNames) or a picture under data/resources/.
class MaterialLibrary {
 public:
  MaterialLibrary() = default;
  // Throws DataError naming the file and the entry. A missing file is an empty library.
  static MaterialLibrary Load(const std::filesystem::path& file, const Resources& resources);

  // The shared material of that name, or nullptr.
  std::shared_ptr<Material> Find(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::vector<std::string> names_;  // file order
};

}  // namespace tv
