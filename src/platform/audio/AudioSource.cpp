/*
 * Turns a source's play and stop requests into voices of the engine's audio system. The source
 * keeps only a handle, while the audio system decides when the voice ends. A handle can therefore
 * go stale between calls, and stopping with a stale one does nothing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/app/EmitJson.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<AudioSource>("AudioSource")
                                           .Field("clip", &AudioSource::clip)
                                           .Field("volume", &AudioSource::volume)
                                           .Field("pitch", &AudioSource::pitch)
                                           .Field("loop", &AudioSource::loop)
                                           .Field("mute", &AudioSource::mute)
                                           .Field("playOnAwake", &AudioSource::playOnAwake)
                                           .Getter("isPlaying", &AudioSource::isPlaying)
                                           .Op("Play", &AudioSource::Play)
                                           .Op("Stop", &AudioSource::Stop);
}  // namespace

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  if (!enabled() || !gameObject().activeInHierarchy()) {
    Debug::Log("Can not play a disabled audio source");
    return;
  }
  Engine& engine = Engine::Current();
  // Ends the old voice first, so a restart does not sound twice. Without a clip the old voice
  // still stops, but the new handle is empty and no event goes out.
  engine.audio().Stop(voice_);
  voice_ = engine.audio().Play(*this);
  if (clip)
    EmitJson(engine.events(),
             {{"event", "audio"}, {"action", "play"}, {"object", name()}, {"clip", clip->name()}});
}

void AudioSource::Stop() {
  // Current throws when no engine runs, so a source stopped at such a time skips the call.
  if (Engine::HasCurrent()) Engine::Current().audio().Stop(voice_);
}

bool AudioSource::isPlaying() const {
  return Engine::HasCurrent() && Engine::Current().audio().IsPlaying(voice_);
}

VoiceParams AudioSource::voiceParams() const {
  // Muting sets the level to zero instead of stopping, so the position keeps moving.
  return {mute ? 0.0f : volume, pitch, loop};
}

}  // namespace tv
