/*
 * Builds sound by adding tones and filtered noise into one float buffer. Note reads a one-cycle
 * wave table at a moving phase, and Noise passes random samples through a low-pass filter; both
 * get their place in the buffer from SpanOf and their level from an EnvelopeRun. The noise state
 * carries on from one Noise call to the next, so the order of those calls affects the samples.
 * Normalised comes last, because it moves the buffer out.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tv {

namespace {
constexpr int kTableSize = 2048;
using Table = std::array<float, kTableSize + 1>;  // one cycle plus a copy of its first sample

Table MakeTable(std::initializer_list<float> harmonics) {
  Table table{};
  // Runs one entry past the cycle, so that Note can read table[i + 1] at i = 2047 without
  // wrapping.
  for (int i = 0; i <= kTableSize; ++i) {
    double phase = 2 * std::numbers::pi * i / kTableSize;
    double sum = 0;
    int n = 1;
    for (float h : harmonics) sum += h * std::sin(n++ * phase);
    table[i] = static_cast<float>(sum);
  }
  // Scaling each table to a peak of 1 makes `amp` mean the same for every wave, however many
  // harmonics are summed.
  float peak = 0;
  for (float s : table) peak = std::max(peak, std::abs(s));
  for (float& s : table) s /= peak;
  return table;
}

const Table& TableOf(Synth::Wave wave) {
  static const Table sine = MakeTable({1});
  static const Table organ = MakeTable({1, 0.5f, 0.25f, 0.125f});
  static const Table reed = MakeTable({1, 0.6f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f});
  // The values are the strengths of harmonics 1, 2, 3 and so on; the zeros leave this wave with
  // odd harmonics only.
  static const Table hollow = MakeTable({1, 0, 0.33f, 0, 0.2f, 0, 0.14f});
  switch (wave) {
    case Synth::Wave::Organ:
      return organ;
    case Synth::Wave::Reed:
      return reed;
    case Synth::Wave::Hollow:
      return hollow;
    case Synth::Wave::Sine:
      break;
  }
  return sine;
}

// Exponential glide, which the ear hears as even; `fraction` 0..1.
float Glide(float from, float to, double fraction) {
  if (to <= 0 || to == from) return from;
  // Halfway from 200 to 800 Hz gives 200 * 4^0.5 = 400, not 500. Callers pass fractions above 1
  // during the release, and the cap holds the end value there.
  return from * static_cast<float>(std::pow(to / from, std::min(fraction, 1.0)));
}

// An envelope stepped one sample at a time: a linear attack, an exponential fall to the
// sustain level, and a linear release from wherever the note was when it ended.
class EnvelopeRun {
 public:
  // After `decay` seconds the factor has fallen to e^-3, so about 5% of the drop to sustain
  // remains. Release and decay count as at least one sample, which keeps both divisions away from
  // zero.
  EnvelopeRun(const Synth::Envelope& env, double length, int sampleRate)
      : env_(env),
        attack_(std::llround(env.attack * sampleRate)),
        length_(std::llround(length * sampleRate)),
        release_(std::max(std::llround(env.release * sampleRate), 1LL)),
        fall_(std::exp(-3.0f / std::max(env.decay * sampleRate, 1.0f))) {}

  float Next() {
    const long long k = k_++;
    // From here held_ stays as the last sample before the end left it, so a note cut off in its
    // attack fades from that level. With a release of 50 samples and a held level of 0.6, the 25th
    // sample of the release is at 0.3.
    if (k >= length_) {
      const float fade = 1 - static_cast<float>(k - length_) / static_cast<float>(release_);
      return std::max(fade, 0.0f) * held_;
    }
    // An attack of 0 samples skips this branch, and with it a division by zero.
    if (k < attack_) {
      held_ = static_cast<float>(k) / static_cast<float>(attack_);
    } else {
      falling_ *= fall_;
      held_ = env_.sustain + (1 - env_.sustain) * falling_;
    }
    return held_;
  }

 private:
  // A reference, so the envelope must outlive the run.
  const Synth::Envelope& env_;
  long long attack_, length_, release_;
  float fall_;
  float falling_ = 1;
  float held_ = 0;
  long long k_ = 0;
};
}  // namespace

Synth::Synth(double seconds, bool looping, int sampleRate)
    : sampleRate_(sampleRate),
      looping_(looping),
      samples_(static_cast<size_t>(std::llround(seconds * sampleRate)), 0.0f) {}

Synth::Span Synth::SpanOf(double start, double length, const Envelope& env) const {
  const auto n = static_cast<long long>(samples_.size());
  // An empty buffer would make the remainder below divide by zero.
  if (n == 0) return {0, 0};
  long long begin = std::llround(start * sampleRate_);
  long long count = std::llround((length + env.release) * sampleRate_);
  if (looping_) {
    // Adding n brings a negative remainder into range: in a loop of 1000 samples, a start at -250
    // becomes 750. The count is not cut, so a sound longer than the loop laps it and adds to
    // itself.
    begin = ((begin % n) + n) % n;
  } else {
    // A negative start is moved to 0, and the count then ends with the buffer, because Next does
    // not wrap here.
    begin = std::clamp(begin, 0LL, n);
    count = std::min(count, n - begin);
  }
  return {static_cast<size_t>(begin), static_cast<size_t>(std::max(count, 0LL))};
}

void Synth::Note(double start, double length, float freq, float amp, Wave wave, const Envelope& env,
                 float endFreq) {
  const Table& table = TableOf(wave);
  const Span span = SpanOf(start, length, env);
  EnvelopeRun level(env, length, sampleRate_);
  const bool gliding = endFreq > 0 && endFreq != freq;
  double phase = 0;  // in table cycles
  size_t at = span.begin;
  for (size_t k = 0; k < span.count; ++k, at = Next(at)) {
    const double cycle = phase * kTableSize;
    const auto i = static_cast<int>(cycle);
    const auto frac = static_cast<float>(cycle - i);
    const float value = table[i] + (table[i + 1] - table[i]) * frac;
    samples_[at] += amp * level.Next() * value;
    const float f =
        gliding ? Glide(freq, endFreq, static_cast<double>(k) / (length * sampleRate_)) : freq;
    // Adding up the phase, rather than computing it from the time, keeps the wave unbroken while
    // the frequency glides. At 48000 Hz, a 480 Hz note moves 0.01 cycle per sample.
    phase += f / sampleRate_;
    phase -= std::floor(phase);
  }
}

void Synth::Noise(double start, double length, float amp, const Envelope& env, float cutoff,
                  float endCutoff) {
  const Span span = SpanOf(start, length, env);
  EnvelopeRun level(env, length, sampleRate_);
  const bool gliding = endCutoff > 0 && endCutoff != cutoff;
  auto smoothing = [&](float fc) {
    // The share of the gap to the new sample that the filter closes each step: a cutoff of 1000 Hz
    // at 48000 Hz gives about 0.12, and higher cutoffs come closer to 1.
    return 1 - std::exp(-2 * std::numbers::pi_v<float> * fc / static_cast<float>(sampleRate_));
  };
  float a = smoothing(cutoff);
  float low = 0;
  size_t at = span.begin;
  for (size_t k = 0; k < span.count; ++k, at = Next(at)) {
    // A xorshift generator: a nonzero state never becomes zero, and the fixed seed repeats the
    // same noise on every run.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Maps the 32-bit state onto -1..1, with 2147483648 landing on 0.
    const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1;
    if (gliding)
      a = smoothing(Glide(cutoff, endCutoff, static_cast<double>(k) / (length * sampleRate_)));
    low += a * (white - low);
    samples_[at] += amp * level.Next() * low;
  }
}

std::vector<float> Synth::Normalised(float peak) && {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent buffer has no peak to scale by and is returned as it is.
  if (loudest > 0)
    for (float& s : samples_) s *= peak / loudest;
  return std::move(samples_);
}

}  // namespace tv
