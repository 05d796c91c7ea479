#pragma once

#include <ostream>

namespace tv {

// Six AI cars in the Sandbox at the game's 0.02 s tick, against the same world stepped by bare
// Bullet calls: simulated seconds per CPU second of each (the first is the six-car game rate),
// and the cost ratio. Exit 1 when the game costs more than 1.25 times the bare world.
int PhysicsBench(std::ostream& out);

}  // namespace tv
