#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tv {

// Every clip the game can name: the clips the game defines in code (each made the first time
// it plays), then WAV files under data/resources/ by their path without the extension
// ("Audio/horn" for Audio/horn.wav), read when first named. Each clip is shared from then on.
class ClipLibrary {
 public:
  // Makes `make` the clip named `name`, at the mixer's rate. A name defined twice, or an empty
  // one, is a programming fault and throws std::logic_error.
  static void Define(std::string name, AudioClip::Maker make);
  // Null for a name the library does not have, or a file that cannot be read (with a log line).
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  // The defined names, in the order they were defined.
  static std::vector<std::string> Names();
};

}  // namespace tv
