#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/scene/Prefab.h"

namespace tv {

// A level scene's levels, kept as templates until one is played: the scene opens with none of
// them built, and the level controller builds the one it plays under this object, so a scene
// load pays for one level's objects, meshes and colliders, not for all of them.
class LevelShelf : public Behaviour {
 public:
  // Set in the scene: one template per level, in play order.
  std::vector<std::shared_ptr<Prefab>> levels;

  int count() const { return static_cast<int>(levels.size()); }
  // Level `index` (from 0) built under this object, inactive as its template leaves it; built
  // once, later calls return the same object. Null for an index past either end.
  GameObject* Open(int index);

 private:
  std::vector<Ref<GameObject>> built_;
};

}  // namespace tv
