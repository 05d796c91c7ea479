#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace tv {

// A car's engine note: a looping tone whose pitch rises with speed and whose loudness follows
// speed and throttle. The car sets `speed` and `throttle` every frame; the note glides toward
// them so that gear-like jumps in speed never jump in sound.
//
// It plays through `source`, or the object's own AudioSource, which it adds when there is none;
// a source without a clip gets the library's "engine" tone.
class EngineSound : public Behaviour {
 public:
  float speed = 0;     // 0 standing .. 1 top speed
  float throttle = 0;  // 0 off .. 1 full
  float idlePitch = 0.6f;
  float topPitch = 1.8f;
  float idleVolume = 0.3f;
  float fullVolume = 0.8f;
  float volume = 1;  // 0..1, scales the whole note; 0 with the game's sound switched off
  Ref<AudioSource> source;

  // The pitch and volume the note is heading for, from the inputs.
  float targetPitch() const;
  float targetVolume() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float pitch_ = 0;
  float loudness_ = 0;
};

}  // namespace tv
