/*
 * Builds a level's objects from its template on first request and caches them by index, so asking
 * again returns the object already built.
 */
#include "modes/core/LevelShelf.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

GameObject* LevelShelf::Open(int index) {
  if (index < 0 || index >= count() || !levels[static_cast<size_t>(index)]) return nullptr;
  // Comes before the reference below is taken, since growing the vector would leave that reference
  // dangling.
  built_.resize(levels.size());
  Ref<GameObject>& level = built_[static_cast<size_t>(index)];
  if (!level)
    level = Instantiate(*levels[static_cast<size_t>(index)], Vector3::zero(),
                        Quaternion::identity(), &transform());
  return level.get();
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<LevelShelf>("LevelShelf").Field("levels", &LevelShelf::levels);
}  // namespace

}  // namespace tv
