#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"

namespace tv {

// Every scene with a sky shows one the player has, at random: skies 0 and 1 are free, a later
// one once it was unlocked.
struct SkyChoice {
  // Makes the chosen sky the scene's and returns it; empty (and nothing set) without skies.
  static std::shared_ptr<Material> Pick(const std::vector<std::shared_ptr<Material>>& skies);
};

}  // namespace tv
