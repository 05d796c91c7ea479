#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include "platform/audio/ClipLibrary.h"

namespace tv {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("clip " + name_ + ": no sample rate");
}

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Load(const std::string& name) {
  return ClipLibrary::Get(name);
}

}  // namespace tv
