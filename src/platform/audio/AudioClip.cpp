#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include "platform/audio/ClipLibrary.h"

namespace tv {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate,
                [made = std::move(samples)]() mutable { return std::move(made); }) {}

AudioClip::AudioClip(std::string name, int sampleRate, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), make_(std::move(make)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("clip " + name_ + ": no sample rate");
}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(made_, [this] {
    samples_ = make_();
    make_ = nullptr;
  });
  return samples_;
}

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Load(const std::string& name) {
  return ClipLibrary::Get(name);
}

}  // namespace tv
