/*
 * Turns speed and throttle into the pitch and volume of a looping AudioSource. Awake settles which
 * source to use and sets the current pitch and loudness straight to their targets; OnEnable writes
 * them to the source and starts it; Update moves them toward fresh targets each frame. The two
 * private fields hold what is heard now, while the targets are worked out from the public fields
 * on each call.
 */
#include "platform/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<EngineSound>("EngineSound")
                                           .Field("speed", &EngineSound::speed)
                                           .Field("throttle", &EngineSound::throttle)
                                           .Field("idlePitch", &EngineSound::idlePitch)
                                           .Field("topPitch", &EngineSound::topPitch)
                                           .Field("idleVolume", &EngineSound::idleVolume)
                                           .Field("fullVolume", &EngineSound::fullVolume)
                                           .Field("volume", &EngineSound::volume)
                                           .Field("source", &EngineSound::source)
                                           .Getter("targetPitch", &EngineSound::targetPitch)
                                           .Getter("targetVolume", &EngineSound::targetVolume);

constexpr float kGlideSeconds = 0.15f;  // time for the note to cover two thirds of a change
constexpr float kThrottlePitch = 0.1f;  // extra pitch at full throttle: the engine under load

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float EngineSound::targetPitch() const {
  // With the default fields, speed 0.5 and throttle 1 give 0.6 + 1.2 * 0.5 + 0.1 = 1.3. Throttle
  // comes on top of the range, so the pitch can pass topPitch by 0.1.
  return idlePitch + (topPitch - idlePitch) * Unit(speed) + kThrottlePitch * Unit(throttle);
}

float EngineSound::targetVolume() const {
  // Throttle counts for more than speed: speed 0.5 and throttle 1 make an effort of 0.2 + 0.6 =
  // 0.8, and with the default volumes a loudness of 0.3 + 0.5 * 0.8 = 0.7.
  const float effort = Unit(0.4f * Unit(speed) + 0.6f * Unit(throttle));
  return Unit(volume) * (idleVolume + (fullVolume - idleVolume) * effort);
}

void EngineSound::Awake() {
  if (!source) {
    source = gameObject().GetComponent<AudioSource>();
    if (!source) source = gameObject().AddComponent<AudioSource>();
  }
  if (!source->clip) source->clip = ClipLibrary::Get("engine");
  source->loop = true;
  // Starting at the targets keeps the first sound from sliding up from zero.
  pitch_ = targetPitch();
  loudness_ = targetVolume();
}

void EngineSound::OnEnable() {
  if (!source) return;
  source->pitch = pitch_;
  source->volume = loudness_;
  if (!source->isPlaying()) source->Play();
}

void EngineSound::Update() {
  if (!source) return;
  // The exponential makes the glide independent of frame rate: for a steady target, two frames of
  // 0.01 s cover as much as one of 0.02 s. A frame of 0.15 s covers about 63% of the gap, and a
  // delta of 0 leaves the note where it is.
  const float follow = 1 - std::exp(-Time::deltaTime() / kGlideSeconds);
  pitch_ += (targetPitch() - pitch_) * follow;
  loudness_ += (targetVolume() - loudness_) * follow;
  source->pitch = pitch_;
  source->volume = loudness_;
}

}  // namespace tv
