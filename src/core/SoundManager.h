#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace tv {

// The scene's holder of the coin sound.
class SoundManager : public Behaviour {
 public:
  static inline Ref<SoundManager> instance;
  Ref<AudioSource> sourceCoin;

  void Awake() override;
  // A pickup while the sound plays does not restart it.
  void CallSourceCoin();
};

}  // namespace tv
