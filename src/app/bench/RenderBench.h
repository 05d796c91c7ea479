#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace tv {

// Frame times at 1280 x 720 of every scene a player sees, in a window and offscreen, each at
// the default quality and at the fastest. `only` keeps the scenes whose label starts with it;
// 2 when none does.
int RenderBench(std::ostream& out, const std::optional<std::string>& only);

}  // namespace tv
