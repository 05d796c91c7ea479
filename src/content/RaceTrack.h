#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tv {

// A race level written as a drive (data/levels/race/NN.json) on the ground: the pieces of
// TrackPen, and
//   {"deadly": 40, "side": "left"|"right"|"both"}  the 40 m ahead can be left into a deadly
//                                                   zone (water) on that side
//   {"shortcut": true} before a turn                a gravel cut across the inside of the bend
//   {"finish": true}                                the finish arch; last piece
// with "number", "timer" (seconds), "scenery", "start" [x, y, z] (the front of the start
// grid), "heading" (0 or 180: the grid faces the world Z axis), "grid" (places on it, two
// abreast), "circuit" (true: one lap back round to the grid, the line just behind it) and
// "opponents" [{"speed": km/h, "lane": m right of the centre line}, ...]. Place 0 of the grid
// is the player's, place i opponent i's; each opponent drives its own route along its lane.
struct RaceTrack {
  // The level's scene object, inactive, with its record, road, scenery, triggers, checkpoints,
  // coins and routes; its references are paths from its own object ("Level3/Route2").
  // `templates` is how many opponent templates the race scene has. Throws DataError naming the
  // file and the fault.
  static nlohmann::json Build(const std::filesystem::path& file, const nlohmann::json& level,
                              int templates);
};

}  // namespace tv
