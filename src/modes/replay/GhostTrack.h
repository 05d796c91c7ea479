#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tv {

// The player's car at every physics tick of one finished run, from the moment the level's
// clock started to the finish: what the ghost drives. Kept as
// <data folder>/ghosts/<scene>-<level>.ghost; positions to the millimetre, rotations to 1/32767.
struct GhostTrack {
  static constexpr uint32_t kFormat = 1;
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Pose> poses;  // one per physics tick

  double seconds() const { return static_cast<double>(poses.size()) * 0.02; }

  static std::filesystem::path File(const std::filesystem::path& saveDir, const std::string& scene,
                                    int level);
  void Write(const std::filesystem::path& file) const;
  // None when there is no file; throws std::runtime_error naming the file when it is damaged.
  static std::optional<GhostTrack> Read(const std::filesystem::path& file);
};

}  // namespace tv
