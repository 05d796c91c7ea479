#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/app/Engine.h"

namespace tv {

float AudioListener::volume() {
  return Engine::Current().masterVolume;
}

void AudioListener::SetVolume(float volume) {
  Engine::Current().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace tv
