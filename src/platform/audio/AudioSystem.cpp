/*
 * Tracks which source plays on which mixer voice, and ends voices by counting real seconds. A
 * slot's index is also its voice number in the mixer. Play fills a slot and returns a handle,
 * Advance moves positions on, and Sync passes the sources' current settings to the mixer.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace tv {

AudioSystem::AudioSystem(Log& log) : log_(log) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OpenDevice() {
  if (device_) return;
  std::string error;
  device_ = AudioDevice::Open(mixer_, error);
  if (!device_) log_.Write("audio: no sound device (" + error + "), playing silent");
}

int AudioSystem::FreeSlot() const {
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.active; });
  if (free == slots_.end())
    free = std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
      return a.startedOrder < b.startedOrder;
    });
  return static_cast<int>(free - slots_.begin());
}

VoiceHandle AudioSystem::Play(AudioSource& source) {
  if (!source.clip) return {};
  int index = FreeSlot();
  // Does nothing on a free slot. On a busy one it raises the serial, so the handle of the source
  // that loses the voice no longer matches.
  End(index);
  Slot& slot = slots_[index];
  slot.owner = &source;
  slot.clip = source.clip;
  slot.position = 0;
  slot.startedOrder = ++started_;
  slot.active = true;
  mixer_.Start(index, *slot.clip, source.voiceParams());
  return {index, slot.serial};
}

void AudioSystem::End(int index) {
  Slot& slot = slots_[index];
  if (!slot.active) return;
  mixer_.Stop(index);
  // Only now, with the mixer done with its samples, may the clip go.
  slot.clip.reset();
  slot.owner.reset();
  slot.active = false;
  ++slot.serial;
}

void AudioSystem::Stop(VoiceHandle voice) {
  if (IsPlaying(voice)) End(voice.slot);
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const {
  if (voice.slot < 0 || voice.slot >= Mixer::kVoices) return false;
  const Slot& slot = slots_[voice.slot];
  // A handle with slot 2 and serial 7 stops matching once that voice ends and the serial becomes
  // 8, even if another source plays there.
  return slot.active && slot.serial == voice.serial;
}

bool AudioSystem::Live(int index) {
  Slot& slot = slots_[index];
  AudioSource* owner = slot.owner.get();
  if (owner && owner->clip == slot.clip) return true;
  End(index);
  return false;
}

void AudioSystem::Advance(double realSeconds) {
  if (paused_) return;
  for (int i = 0; i < Mixer::kVoices; ++i) {
    Slot& slot = slots_[i];
    if (!slot.active || !Live(i)) continue;
    const AudioSource& source = *slot.owner;
    // At pitch 2, a frame of 0.02 s moves 0.04 s through the clip; at pitch 0 the voice stays put
    // and does not run out.
    slot.position += realSeconds * std::clamp(source.pitch, 0.0f, Mixer::kMaxPitch);
    const double length = slot.clip->length();
    // Frames of 0.02 s add up to a hair under the length they should reach.
    if (slot.position < length - 1e-9) continue;
    // Looping keeps the overshoot: 2.01 s into a 2 s clip becomes 0.01 s. An empty clip ends even
    // when looping, as there is no length to wrap by.
    if (source.loop && length > 0)
      slot.position = std::fmod(slot.position, length);
    else
      End(i);
  }
}

void AudioSystem::Sync(float masterVolume) {
  mixer_.SetMasterVolume(masterVolume);
  for (int i = 0; i < Mixer::kVoices; ++i)
    if (slots_[i].active && Live(i)) mixer_.Set(i, slots_[i].owner->voiceParams());
}

void AudioSystem::SetPaused(bool paused) {
  // Both sides are held, so counted positions and the mixer stop together.
  paused_ = paused;
  mixer_.SetPaused(paused);
}

}  // namespace tv
