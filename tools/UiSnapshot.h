#pragma once

#include <filesystem>
#include <string>

#include "platform/math/Color.h"

namespace tv {

class World;

// Draws the canvases of `world` into a hidden window of its own and saves the picture as a
// PNG: a developer's check of how the UI looks, with no game window (SDL_VIDEODRIVER=offscreen
// needs no display). Returns an empty string, or what went wrong.
std::string SaveUiSnapshot(World& world, int widthPx, int heightPx,
                           const std::filesystem::path& png, Color background);

}  // namespace tv
