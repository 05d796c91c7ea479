#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tv {

// Every clip the game can name. Built in, synthesised in code the first time each plays: music
// loops ("music_menu", "music_race", "music_derby"), the engine tone ("engine", a seamless
// loop at 80 Hz for pitch 1) and effects ("coin", "click", "back", "crash", "explosion",
// "warning", "beep", "go", "rocket", "pickup", "landing", "checkpoint", and the "skid" loop). Any
// other name is a WAV file under data/resources/ by its path without the extension ("Audio/horn"
// for Audio/horn.wav), read when first named. Each clip is shared from then on.
class ClipLibrary {
 public:
  // Null for a name the library does not have, or a file that cannot be read (with a log line).
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  static std::vector<std::string_view> Names();
};

}  // namespace tv
