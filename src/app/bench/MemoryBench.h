#pragma once

#include <ostream>
#include <string>

namespace tv {

// Peak and current resident memory of every scene a player reaches (splash, menu, garage, stunt
// levels, Sandbox, race, derby, online derby), each measured in a fresh run of this program so
// that one scene's peak is not another's. Windowed when there is a display (limit 130 MB), and
// headless (limit 50 MB). Exit 1 when any scene is over its limit. With `detail`, each scene's
// line is followed by the mappings that hold the most of its memory.
int MemoryBench(std::ostream& out, bool detail);

// One scene of the memory benchmark, in this process: plays `scene` (a name MemoryBench lists)
// for a few seconds, windowed or not, and prints its figures as one line of the table, with
// `detail` its largest mappings under it. Exit 1 over the limit, 2 for an unknown scene.
int MemoryProbe(const std::string& scene, bool windowed, bool detail, std::ostream& out,
                std::ostream& err);

}  // namespace tv
