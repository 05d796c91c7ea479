#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tv {

// Every clip the game can name: music loops ("music_menu", "music_race", "music_derby"), the
// engine tone ("engine", a seamless loop at 80 Hz for pitch 1) and effects ("coin", "click",
// "back", "crash", "explosion", "warning", "beep", "go", "rocket", "pickup"). All are
// synthesised in code, each the first time it plays, and shared from then on.
class ClipLibrary {
 public:
  // Null for a name the library does not have.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  static std::vector<std::string_view> Names();
};

}  // namespace tv
