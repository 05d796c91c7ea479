/*
 * Simulates particles on demand. Update only adds the frame's time to a debt, and particles()
 * works that debt off in short steps through Advance, which moves and expires the old particles
 * before emitting new ones. Play resets the emission counters, and emitting() decides whether the
 * steady flow continues. Whoever draws must call particles() to bring the list up to date.
 */
#include "platform/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Graphics.h"
#include "platform/time/Time.h"

namespace tv {

namespace {

constexpr float kStep = 0.05f;  // s per simulation step at most
constexpr float kPi = 3.14159265f;

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

void ParticleEmitter::OnEnable() {
  // Seeds the sequence from the instance id. The low bit is forced on because a xorshift state of
  // zero would stay zero forever.
  sequence_ = static_cast<uint32_t>(GetInstanceID() * 2654435761u) | 1u;
  Engine::Current().graphics().emitters.Add(this);
  Play();
}

void ParticleEmitter::OnDisable() {
  Engine::Current().graphics().emitters.Remove(this);
  live_.clear();
  playing_ = false;
}

// Particles already in flight are kept; only the emission clock, the carried fraction and the
// burst start over.
void ParticleEmitter::Play() {
  playing_ = true;
  emitted_ = 0;
  owed_ = 0;
  burstOwed_ = burst;
}

void ParticleEmitter::Stop() {
  playing_ = false;
}

bool ParticleEmitter::emitting() const {
  return playing_ && (duration <= 0 || emitted_ < duration);
}

void ParticleEmitter::Update() {
  float dt = Time::deltaTime();
  pending_ += dt;
  // Time older than a particle's life leaves nothing to see: never owe more than that.
  double keep = static_cast<double>(lifetime) + kStep;
  // With a lifetime of 1.5 s the debt is capped at 1.55 s. After 10 s unseen, 8.45 s are skipped:
  // every particle from then has expired, so the list and the burst are dropped, but the skipped
  // time still counts towards duration.
  if (pending_ > keep) {
    double skipped = pending_ - keep;
    pending_ = keep;
    live_.clear();
    burstOwed_ = 0;
    emitted_ += skipped;
  }
}

const std::vector<ParticleEmitter::Particle>& ParticleEmitter::particles() {
  // A debt of 0.12 s is worked off as steps of about 0.05, 0.05 and 0.02 s, so a slow frame does
  // not coarsen the motion.
  while (pending_ > 0) {
    float dt = static_cast<float>(std::min<double>(pending_, kStep));
    pending_ -= dt;
    Advance(dt);
  }
  return live_;
}

void ParticleEmitter::Advance(float dt) {
  for (Particle& p : live_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  // Expired particles leave before new ones are emitted, which frees their places under
  // maxParticles.
  std::erase_if(live_, [this](const Particle& p) { return p.age >= lifetime; });
  if (burstOwed_ > 0) {
    Emit(burstOwed_);
    burstOwed_ = 0;
  }
  if (emitting()) {
    // Whole particles are emitted and the fraction carried. At 20 a second and steps of 0.016 s,
    // owed_ grows by 0.32; the fourth step reaches 1.28, emits one and keeps 0.28.
    owed_ += rate * dt;
    int count = static_cast<int>(owed_);
    owed_ -= static_cast<float>(count);
    Emit(count);
  }
  emitted_ += dt;
}

void ParticleEmitter::Emit(int count) {
  Transform& t = transform();
  Vector3 origin = t.position();
  Vector3 up = t.up(), right = t.right(), ahead = t.forward();
  // Particles beyond maxParticles are dropped, not owed to a later step.
  for (int i = 0; i < count && static_cast<int>(live_.size()) < maxParticles; ++i) {
    float around = Next() * 2 * kPi;
    // The tilt away from the up axis reaches at most spread times 90 degrees, so 0.3 gives a cone
    // of up to 27 degrees to each side.
    float tilt = Next() * spread * kPi / 2;
    Vector3 direction = up * std::cos(tilt) +
                        (right * std::cos(around) + ahead * std::sin(around)) * std::sin(tilt);
    live_.push_back({origin, direction * (speed * Mix(0.7f, 1.0f, Next())), 0});
  }
}

float ParticleEmitter::Next() {
  // xorshift32: cheap, and apart from the game's own random source.
  sequence_ ^= sequence_ << 13;
  sequence_ ^= sequence_ >> 17;
  sequence_ ^= sequence_ << 5;
  // The upper 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(sequence_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleEmitter::SizeAt(float age) const {
  // A lifetime of zero or less counts as fully aged, which avoids dividing by zero.
  return Mix(startSize, endSize, lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1);
}

Color ParticleEmitter::ColorAt(float age) const {
  float t = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1;
  return {Mix(startColor.r, endColor.r, t), Mix(startColor.g, endColor.g, t),
          Mix(startColor.b, endColor.b, t), Mix(startColor.a, endColor.a, t)};
}

namespace {
using P = ParticleEmitter;
[[maybe_unused]] const auto kReflect = Reflect<P>("ParticleEmitter")
                                           .Field("rate", &P::rate)
                                           .Field("burst", &P::burst)
                                           .Field("duration", &P::duration)
                                           .Field("lifetime", &P::lifetime)
                                           .Field("speed", &P::speed)
                                           .Field("spread", &P::spread)
                                           .Field("gravity", &P::gravity)
                                           .Field("startSize", &P::startSize)
                                           .Field("endSize", &P::endSize)
                                           .Field("startColor", &P::startColor)
                                           .Field("endColor", &P::endColor)
                                           .Field("blend", &P::blend)
                                           .Field("maxParticles", &P::maxParticles)
                                           .Getter("emitting", &P::emitting)
                                           .Op("Play", &P::Play)
                                           .Op("Stop", &P::Stop);
}  // namespace

}  // namespace tv
