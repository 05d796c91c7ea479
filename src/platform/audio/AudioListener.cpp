/*
 * Keeps no state of its own: both calls go to the current engine's master volume, so they throw
 * without one. The mixer gets a new value at the next sync.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<AudioListener>("AudioListener")
        .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume);
}  // namespace

float AudioListener::volume() {
  return Engine::Current().masterVolume;
}

void AudioListener::SetVolume(float volume) {
  Engine::Current().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace tv
