#include "platform/scene/Prefab.h"

#include "platform/app/Engine.h"

namespace tv {

std::shared_ptr<Prefab> AssetTraits<Prefab>::Load(const std::string& name) {
  auto& source = Engine::Current().prefabSource;
  return source ? source(name) : nullptr;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return prefab.Build(position, rotation, parent);
}

}  // namespace tv
