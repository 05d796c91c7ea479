#pragma once

#include <optional>
#include <ostream>

namespace tv {

// Opening stunt level 1, then race 1, then derby arena 1 from the menu at 1280 x 720, as a
// player does: the menu runs a while, the level is chosen, the loading overlay shows and the
// level opens. Prints the level's first frames (their game update and their drawing apart) and
// the worst frame from the choice until the level has run a while, then the same for a second
// opening, for each level in turn. In a real window when there is a display, then offscreen; every
// frame waits for its drawing to finish, so the figures are what a player sees. `quality`
// fixes the graphics level (else the game's own choice).
int LevelOpenBench(std::ostream& out, std::optional<int> quality);

}  // namespace tv
