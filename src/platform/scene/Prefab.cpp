/*
 * Looks prefabs up by name among the current engine's assets and leaves the building of copies to
 * each prefab's Build.
 */
#include "platform/scene/Prefab.h"

#include "platform/app/Engine.h"

namespace tv {

std::shared_ptr<Prefab> AssetTraits<Prefab>::Load(const std::string& name) {
  return Engine::Current().FindAsset<Prefab>(name);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return prefab.Build(position, rotation, parent);
}

}  // namespace tv
