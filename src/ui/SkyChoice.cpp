/*
 * Collects the indices of the skies the player has, then draws one of them at random for the
 * scene.
 */
#include "ui/SkyChoice.h"

#include <string>

#include "core/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

std::shared_ptr<Material> SkyChoice::Pick(const std::vector<std::shared_ptr<Material>>& skies) {
  std::vector<size_t> owned;
  // A later sky has its own key, the prefix plus its index, and counts as locked while nothing is
  // stored.
  for (size_t i = 0; i < skies.size(); ++i)
    if (i < 2 || KeyValueStore::GetInt(GameManager::Skybox + std::to_string(i), 0) != 0)
      owned.push_back(i);
  if (owned.empty()) return nullptr;
  // The draw picks a position in owned, not a sky number: with 0, 1 and 4 owned, position 2 gives
  // sky 4.
  std::shared_ptr<Material> sky = skies[owned[static_cast<size_t>(
      Engine::Current().random().Range(0, static_cast<int>(owned.size())))]];
  RenderSettings::SetSkybox(sky);
  return sky;
}

}  // namespace tv
