#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

namespace tv {

// A model file that cannot be used; the text names the file and the fault.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Meshes authored as data: a glTF binary (.glb) read through assimp, one part per mesh of the
// file, each with the name of its node and of its material and the material's base colour.
// Positions are in metres in the game's frame (+X right, +Y up, +Z forward): glTF's own frame
// (+Y up, +Z the asset's front, +X its left) is mirrored on reading.
class ModelFile {
 public:
  struct Part {
    std::string name;      // the node that carries the mesh
    std::string material;  // the mesh's material name in the file
    Color color;           // that material's base colour
    std::shared_ptr<const Mesh> mesh;
    bool projectedUvs = false;  // the file had no texture coordinates; they were projected
  };

  // The biggest file read, so that a stray file cannot take the memory of the game.
  static constexpr std::uintmax_t kMostBytes = 8u << 20;

  // Read once per path and kept. Throws ModelError when the file is missing, too large,
  // malformed or holds no mesh.
  static std::shared_ptr<const ModelFile> Load(const std::filesystem::path& file);

  const std::vector<Part>& parts() const { return parts_; }
  const Part* Find(std::string_view name) const;
  // A part's mesh stretched by `scale` (above zero) along the model's axes, projected texture
  // coordinates projected again so that they stay one repeat a metre; made once per part and scale
  // and shared by every object asking for it.
  std::shared_ptr<const Mesh> Scaled(const Part& part, Vector3 scale) const;

 private:
  std::vector<Part> parts_;
  mutable std::mutex scaledMutex_;
  mutable std::map<std::tuple<const Mesh*, float, float, float>, std::shared_ptr<const Mesh>>
      scaled_;
};

}  // namespace tv
