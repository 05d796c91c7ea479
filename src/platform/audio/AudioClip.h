#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/reflect/Codec.h"

namespace tv {

// A sound the game can play: mono samples at `sampleRate()` Hz, made in -1..1 and kept as 16-bit
// levels (half the memory of floats, as much as a sound card plays). Immutable once made, so
// one clip is shared by every source and by the audio thread without locking.
//
// A clip may be made on first use: naming a music loop in a scene costs nothing until it
// plays (or its length is asked for).
class AudioClip {
 public:
  using Maker = std::function<std::vector<float>()>;
  // The level of 1.0; binary fractions (0.5, 0.125) keep their exact values.
  static constexpr float kFullScale = 32768;
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  AudioClip(std::string name, int sampleRate, Maker make);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The name scene data gives it by, e.g. "coin" or "music_menu".
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  // 16-bit levels; Level gives one back in -1..1 (what was made beyond full scale is clipped).
  const std::vector<int16_t>& samples() const;
  static float Level(int16_t sample) { return static_cast<float>(sample) / kFullScale; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(samples().size()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  mutable Maker make_;
  mutable std::once_flag made_;
  mutable std::vector<int16_t> samples_;
};

// Scene data names a clip from the clip library, e.g. "music_race".
template <>
struct AssetTraits<AudioClip> {
  static constexpr bool defined = true;
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  static std::string Name(const AudioClip& clip) { return clip.name(); }
};

}  // namespace tv
