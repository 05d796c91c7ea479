#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tv {

// A stunt level written as a drive (data/levels/stunt/NN.json): where it starts, then the
// track piece by piece, each laid where the last one ended, as a pen that moves forward:
//   {"straight": 30}                 flat, 30 m long
//   {"ramp": 20, "rise": 4}          20 m forward while climbing 4 m (negative: down)
//   {"gap": 12, "rise": -2}          empty air to jump, landing 2 m lower
//   {"turn": 90, "radius": 25}       a bend, positive to the right
//   {"turn": 90, "radius": 25, "bank": 12}  a bend with the road leaning into it
//   {"width": 6}                     the pieces after are 6 m wide
//   {"checkpoint": true}             a respawn point here
//   {"coins": 3, "spacing": 6}       coins ahead along the road, for the latest checkpoint
//   {"cameraUp": true|false}         the raised-camera zone starts or ends here
//   {"finish": true}                 the finish line, with room to stop after it
// and the spirals, half-pipes, narrow bridges, cliffs, lakes and hills of TrackKit.h,
// with "number", "timer" (seconds), "start" [x, y, z], "heading" (degrees), the intro
// flight "intro": {"height", "speed", "every"}, and the scenery on the ground below the road
// "props": {"kinds": ["Tree", "Rock"], "every": 12} (prefabs of data/prefabs/props/, one every
// `every` metres of road on each side).
struct StuntTrack {
  // The level's scene object, inactive, with its record, track, triggers, checkpoints, coins,
  // intro flight and the route the autopilot drives; its references are paths from its own
  // object ("Level3/Checkpoints"). Throws DataError naming the file.
  static nlohmann::json Build(const std::filesystem::path& file, const nlohmann::json& level);
};

}  // namespace tv
