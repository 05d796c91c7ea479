#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv {

// Builds clips from notes and noise, the same samples on every run. Times are in seconds,
// frequencies in Hz, amplitudes 0..1 before the clip is normalised.
class Synth {
 public:
  // Harmonic recipes, all soft-edged so that no waveform sounds harsh.
  enum class Wave { Sine, Organ, Reed, Hollow };
  // Attack, decay and release in seconds; sustain is the level held after the decay, 0..1.
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.1f;
  };

  // A buffer of `seconds`. A looping buffer wraps what runs past its end around to its start,
  // so the clip loops without a seam.
  Synth(double seconds, bool looping, int sampleRate);

  // A note of `length` seconds plus its release, gliding from `freq` to `endFreq` (0: no glide).
  void Note(double start, double length, float freq, float amp, Wave wave, const Envelope& env,
            float endFreq = 0);
  // Noise through a low-pass filter whose cutoff glides from `cutoff` to `endCutoff` Hz.
  void Noise(double start, double length, float amp, const Envelope& env, float cutoff,
             float endCutoff);
  // The buffer scaled so that its loudest sample reaches `peak`.
  std::vector<float> Normalised(float peak) &&;

  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

 private:
  // Where a sound starting at `start` seconds begins, and how many samples of it to write.
  struct Span {
    size_t begin;
    size_t count;
  };
  Span SpanOf(double start, double length, const Envelope& env) const;
  // The next sample index, wrapping in a looping buffer.
  size_t Next(size_t i) const { return ++i == samples_.size() && looping_ ? 0 : i; }

  int sampleRate_;
  bool looping_;
  std::vector<float> samples_;
  uint32_t noiseState_ = 0x9e3779b9u;
};

}  // namespace tv
