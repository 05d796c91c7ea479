#pragma once

#include <memory>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Codec.h"

namespace tv {

class GameObject;
class Transform;

// A template of scene objects (a car, a pickup, a health bar), built anew by each Instantiate.
class Prefab {
 public:
  virtual ~Prefab() = default;
  // Its name in data, e.g. "cars/Car_0".
  virtual const std::string& name() const = 0;
  // A posed copy under `parent` (the active scene's top level when null), awake on return.
  virtual GameObject* Build(Vector3 position, Quaternion rotation, Transform* parent) const = 0;
};

// Scene data names a template by its name.
template <>
struct AssetTraits<Prefab> {
  static constexpr bool defined = true;
  static std::shared_ptr<Prefab> Load(const std::string& name);
  static std::string Name(const Prefab& prefab) { return prefab.name(); }
};

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace tv
