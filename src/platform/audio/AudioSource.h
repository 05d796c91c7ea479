#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

// A sound the game can play; `length` in seconds.
struct AudioClip {
  std::string name;
  float length = 0;
};

// Plays one clip at a time on this object. Whether it is still playing follows game time, as
// the mixer pauses with the game.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void Awake() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

// The master volume every source is scaled by, 0..1.
struct AudioListener {
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace tv
