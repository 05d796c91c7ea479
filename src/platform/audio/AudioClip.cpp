/*
 * Makes a clip's 16-bit samples on the first request and hands out the same buffer from then on.
 * Ready samples are wrapped in a maker too, so both constructors lead to one conversion.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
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

const std::vector<int16_t>& AudioClip::samples() const {
  // One thread converts while others wait; clearing the maker then frees whatever it captured.
  std::call_once(made_, [this] {
    std::vector<float> made = make_();
    make_ = nullptr;
    samples_.resize(made.size());
    std::transform(made.begin(), made.end(), samples_.begin(), [](float level) {
      // 1.0 scales to 32768, one above the 16-bit maximum, hence the cap; -1.0 fits as -32768.
      long scaled = std::lround(std::clamp(level, -1.0f, 1.0f) * kFullScale);
      return static_cast<int16_t>(std::min(scaled, 32767L));
    });
  });
  return samples_;
}

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Load(const std::string& name) {
  return ClipLibrary::Get(name);
}

}  // namespace tv
