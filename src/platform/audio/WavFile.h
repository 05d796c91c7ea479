#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace tv {

// Reads a WAV file (any format SDL knows: PCM 8 to 32 bit, float, ADPCM) into a mono clip at
// `sampleRate` Hz, mixing channels down and converting the rate. Null with `error` set when
// the file cannot be read or decoded.
std::shared_ptr<AudioClip> LoadWav(std::string name, const std::filesystem::path& file,
                                   int sampleRate, std::string& error);

}  // namespace tv
