#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Object.h"

namespace tv {

class AudioDevice;
class AudioSource;
class Log;

// Which voice a source plays on; stale once that voice ends or is taken by another source.
struct VoiceHandle {
  int slot = -1;
  uint32_t serial = 0;
};

// The engine's side of sound: which source plays which clip, and for how long.
//
// Whether a voice is still playing is decided here, on the main thread, from the engine's
// frames of real time, never from the sound card: headless and windowed runs agree frame for
// frame, and a run with no device behaves as one with a device nobody hears. Voices follow
// real time, so a popup that stops game time (time scale 0) does not stop its own sounds; the
// rules mute those moments through the master volume instead. While the application is in the
// background every voice holds still and resumes where it was.
class AudioSystem {
 public:
  explicit AudioSystem(Log& log);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the sound card. Without one the game carries on silent, after one log line.
  void OpenDevice();
  bool hasDevice() const { return device_ != nullptr; }

  // Starts the source's clip from the beginning on a free voice (the oldest voice when all are
  // busy). An empty handle when the source has no clip.
  VoiceHandle Play(AudioSource& source);
  void Stop(VoiceHandle voice);
  bool IsPlaying(VoiceHandle voice) const;

  // `realSeconds` have passed: voices move on and one-shots that ran out end. A voice whose
  // source is gone or changed its clip ends too.
  void Advance(double realSeconds);
  // Hands this frame's source settings and the master volume (0..1) to the mixer.
  void Sync(float masterVolume);
  void SetPaused(bool paused);

  Mixer& mixer() { return mixer_; }

 private:
  struct Slot {
    Ref<AudioSource> owner;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds into the clip
    uint32_t serial = 0;
    uint64_t startedOrder = 0;
    bool active = false;
  };
  void End(int slot);
  // False (and the voice ended) when its source no longer plays that clip.
  bool Live(int slot);
  int FreeSlot() const;

  Log& log_;
  Mixer mixer_;
  std::array<Slot, Mixer::kVoices> slots_{};
  uint64_t started_ = 0;
  bool paused_ = false;
  std::unique_ptr<AudioDevice> device_;  // last: closed before the mixer and the clips go
};

}  // namespace tv
