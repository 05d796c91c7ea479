/*
 * Adds the active voices into one stereo block. Start fills a voice with a pointer to the clip's
 * samples, Set changes its parameters, Stop clears it, and Mix reads them all under the same
 * mutex, so a change lands between blocks and never inside one. Each voice carries its position
 * and last gain from block to block, which keeps playback continuous.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tv {

namespace {
// A pitch is never negative here, so positions only move forward and MixVoice can turn them into
// array indexes.
VoiceParams Clamped(VoiceParams params) {
  params.volume = std::clamp(params.volume, 0.0f, 1.0f);
  params.pitch = std::clamp(params.pitch, 0.0f, Mixer::kMaxPitch);
  return params;
}

void CheckVoice(int voice) {
  if (voice < 0 || voice >= Mixer::kVoices)
    throw std::out_of_range("no mixer voice " + std::to_string(voice));
}
}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate_ <= 0) throw std::invalid_argument("mixer needs a sample rate");
}

void Mixer::Start(int voice, const AudioClip& clip, const VoiceParams& params) {
  CheckVoice(voice);
  // A clip made on first use is made here, before the lock: the sound card must not wait.
  const std::vector<int16_t>& samples = clip.samples();
  std::lock_guard lock(mutex_);
  Voice& v = voices_[voice];
  v.samples = samples.data();
  v.length = static_cast<double>(samples.size());
  v.position = 0;
  // A 24000 Hz clip in a 48000 Hz mixer moves 0.5 samples per output frame.
  v.rate = static_cast<double>(clip.sampleRate()) / sampleRate_;
  v.params = Clamped(params);
  // An empty clip never becomes active; MixVoice relies on this, as it takes length - 1 as an
  // unsigned index.
  v.active = v.length > 0;
  // Beginning at the target gain keeps a sharp attack from being faded in over the first block.
  v.gain = TargetGain(v);
}

void Mixer::Set(int voice, const VoiceParams& params) {
  CheckVoice(voice);
  std::lock_guard lock(mutex_);
  voices_[voice].params = Clamped(params);
}

void Mixer::Stop(int voice) {
  CheckVoice(voice);
  std::lock_guard lock(mutex_);
  voices_[voice] = Voice{};
}

bool Mixer::Sounding(int voice) const {
  CheckVoice(voice);
  std::lock_guard lock(mutex_);
  return voices_[voice].active;
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

float Mixer::TargetGain(const Voice& voice) const {
  return voice.params.volume * master_;
}

void Mixer::Mix(float* out, int frames) {
  // Voices add to what is in the buffer, so it must be cleared first; the paused return also
  // depends on this silence.
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_) return;
  for (Voice& voice : voices_)
    if (voice.active) MixVoice(voice, TargetGain(voice), out, frames);
  // Only the sum is limited: two voices at 0.8 make 1.6, which is cut to 1.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between neighbouring samples; a looping voice reads across its end
// into its start so the seam is as smooth as the clip allows.
void Mixer::MixVoice(Voice& voice, float target, float* out, int frames) {
  const double step = voice.rate * voice.params.pitch;
  const auto last = static_cast<size_t>(voice.length) - 1;
  // The gain moves in equal steps, so from 0.2 to 0.6 over 400 frames it rises by 0.001 a frame.
  const float gainStep = (target - voice.gain) / static_cast<float>(frames);
  float gain = voice.gain;
  for (int i = 0; i < frames; ++i) {
    gain += gainStep;
    const auto index = static_cast<size_t>(voice.position);
    const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
    const float here = AudioClip::Level(voice.samples[index]);
    const float next = index < last
                           ? AudioClip::Level(voice.samples[index + 1])
                           : (voice.params.loop ? AudioClip::Level(voice.samples[0]) : 0.0f);
    const float sample = here + (next - here) * frac;
    out[2 * i] += sample * gain;
    out[2 * i + 1] += sample * gain;
    voice.position += step;
    if (voice.position >= voice.length) {
      if (!voice.params.loop) {
        voice.active = false;
        break;
      }
      // The remainder keeps the fraction past the end, so 100.5 in a clip of 100 samples goes on
      // at 0.5. It also holds when one step is longer than the whole clip.
      voice.position = std::fmod(voice.position, voice.length);
    }
  }
  // Storing the target itself keeps rounding from the repeated additions out of the next block.
  voice.gain = target;
}

}  // namespace tv
