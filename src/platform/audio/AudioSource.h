#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"

namespace tv {

// Plays one clip at a time on this object. The fields may change at any time while it plays;
// the mixer picks them up at the end of the frame. Playing follows real time (see
// AudioSystem): a one-shot plays for its clip's length divided by the pitch, then
// isPlaying() turns false. Disabling or destroying the source stops it; giving it another clip
// stops the old one.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1, times the master volume
  float pitch = 1;   // playback rate 0..3: 2 plays an octave up and twice as fast
  bool loop = false;
  bool mute = false;  // silent but still playing
  bool playOnAwake = false;

  // From the clip's start, also when it was already playing. Nothing plays without a clip or
  // while the source or its object is disabled.
  void Play();
  void Stop();
  bool isPlaying() const;

  // What the mixer plays this source's voice with.
  VoiceParams voiceParams() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  VoiceHandle voice_;
};

}  // namespace tv
