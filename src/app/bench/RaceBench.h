#pragma once

#include <ostream>

namespace tv {

// A race with five opponents (the last race level) headless at the game's 0.02 s tick, the
// player's car on the autopilot, against the same course and cars stepped by bare Bullet calls:
// simulated seconds per CPU second of each, and their ratio. Exit 1 below 300 simulated seconds
// per CPU second.
int RaceBench(std::ostream& out);

}  // namespace tv
