#pragma once

#include <array>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace tv {

// How one voice plays.
struct VoiceParams {
  float volume = 1;  // 0..1; values outside are clamped
  float pitch = 1;   // playback rate, 0..3 (clamped); 0 holds the voice still
  bool loop = false;
};

// Sums any number of playing clips into one stereo stream. The main thread starts, changes and
// stops voices; the audio thread calls Mix. Both sides take one short lock and the audio side
// never allocates.
//
// A voice reads its clip's samples in place: whoever starts it keeps the clip alive until Stop
// (or another Start on the same voice) has returned.
class Mixer {
 public:
  static constexpr int kVoices = 64;
  static constexpr int kSampleRate = 48000;  // Hz, the rate Mix writes at
  static constexpr float kMaxPitch = 3;

  explicit Mixer(int sampleRate = kSampleRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Plays `clip` from its start on voice 0..kVoices-1, replacing what it played.
  void Start(int voice, const AudioClip& clip, const VoiceParams& params);
  // Changes a playing voice; volume changes glide over one mixed block so they never click.
  void Set(int voice, const VoiceParams& params);
  void Stop(int voice);
  // False once a one-shot voice has played to its end, or after Stop.
  bool Sounding(int voice) const;
  // What every voice is scaled by, 0..1 (clamped).
  void SetMasterVolume(float volume);
  // While paused, Mix writes silence and no voice moves on.
  void SetPaused(bool paused);
  int sampleRate() const { return sampleRate_; }

  // Writes `frames` interleaved stereo frames (left, right) into `out`, each in -1..1.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    const int16_t* samples = nullptr;
    double length = 0;  // in clip samples
    double position = 0;
    double rate = 1;  // clip samples per output frame at pitch 1
    VoiceParams params;
    float gain = 0;  // the gain the last block ended on
    bool active = false;
  };
  float TargetGain(const Voice& voice) const;
  static void MixVoice(Voice& voice, float target, float* out, int frames);

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::array<Voice, kVoices> voices_{};
  float master_ = 1;
  bool paused_ = false;
};

}  // namespace tv
