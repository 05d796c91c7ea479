#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<AudioSource>("AudioSource")
                                           .Field("volume", &AudioSource::volume)
                                           .Field("loop", &AudioSource::loop)
                                           .Field("playOnAwake", &AudioSource::playOnAwake)
                                           .Getter("isPlaying", &AudioSource::isPlaying)
                                           .Op("Play", &AudioSource::Play)
                                           .Op("Stop", &AudioSource::Stop);
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  playing_ = true;
  startedAt_ = Engine::Current().clock().time;
}

void AudioSource::Stop() {
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  return loop || Engine::Current().clock().time - startedAt_ < clip->length;
}

float AudioListener::volume() {
  return Engine::Current().masterVolume;
}
void AudioListener::SetVolume(float volume) {
  Engine::Current().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace tv
