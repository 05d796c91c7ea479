#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace tv {

// Shows a model file on its object when it wakes: one child of a child "Model" per mesh of the
// file, named after the mesh's node and drawn with the game material its own material is named
// after. A copy of a dressed object keeps the parts it has. The model only shows: colliders stay
// the simple shapes the object carries.
class ModelLook : public Behaviour {
 public:
  std::string model;               // a .glb file, from the game's data folder
  Vector3 scale = Vector3::one();  // stretches the model, not the object (nor its colliders)
  bool castShadows = true;

  void Awake() override;

  // The parts of `file` under a new child "Model" of `root`, stretched by `scale`; returns it.
  // Throws ModelError naming the file when it cannot be read, DataError when a part's material
  // is not one of the game's.
  static Transform& Dress(Transform& root, const std::filesystem::path& file, Vector3 scale,
                          bool castShadows);
};

}  // namespace tv
