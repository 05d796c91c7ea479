#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tv {

// A derby arena written as data (data/levels/derby/NN.json). Positions are [x, z] on the
// arena's floor (its top at y = 0, centred on the origin); headings are degrees, 0 along +z.
//   "index": 0                      the level index, from 0
//   "name": "Dust Bowl"             what the arena is called
//   "timer": 150                    s to wreck every opponent
//   "opponents": 3                  opponent i is the scene's template i
//   "aiSpeed": 55, "passRadius": 5  the opponents' top speed (km/h) and waypoint radius (m)
//   "healthDelay": 8                s before a health pickup appears
//   "floor": {"size": [w, d], "material": "ArenaFloor"}
//   "walls": 2.5                    wall height round the floor; 0 leaves the edge open
//   "ramps":     [[x, z, heading, length, width, rise], ...]
//   "obstacles": [[x, z, heading, width, height, depth], ...]
//   "hazards":   [[x, z, heading, width, height, depth], ...]   "destructor" blocks
//   "spawns":    [[x, z, heading], ...]   the player's first, then one per opponent
//   "health":    [[x, z], ...]            where health pickups may appear
//   "coins":     [{"coins": 3, "places": [[x, z], ...]}, ...]
//   "rockets":   {"pickups": 2, "places": [[x, z], ...]}
//   "routes":    [[[x, z], ...], ...]     opponent i drives route i
// Under the floor lies an out-of-arena volume (tagged "collider") wider than the arena, so a
// car that falls or is pushed out meets it.
struct DerbyArenaData {
  // The arena's scene object, inactive, with its `LevelDataDerbyModeScript`; its references
  // are paths from its own object ("Arena3/Coins"). Throws DataError naming the file and the
  // fault.
  static nlohmann::json Build(const std::filesystem::path& file, const nlohmann::json& arena);
};

}  // namespace tv
