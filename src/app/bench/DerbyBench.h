#pragma once

#include <ostream>

namespace tv {

// Arena index 5 of "DerbyMode" headless, with the whole game running (the player's car on the
// autopilot, five opponents, their behaviours, pickups and rockets), against the same bodies
// stepped by bare Bullet calls: simulated seconds per CPU second of each, and their ratio.
// Exit 1 when the game simulates fewer than `kGoal` seconds per CPU second.
int DerbyBench(std::ostream& out);

}  // namespace tv
