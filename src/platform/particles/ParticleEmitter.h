#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/EnumNames.h"

namespace tv {

// How a particle's colour meets what is behind it: mixed by its opacity (smoke), or added to it
// (fire, sparks, glow).
enum class ParticleBlend { Alpha, Additive };

template <>
struct EnumNames<ParticleBlend> {
  static constexpr bool defined = true;
  static constexpr std::array<const char*, 2> names = {"Alpha", "Additive"};
};

// A source of small camera-facing billboards: smoke, fire, a blast, a rocket's trail. It emits
// `rate` particles a second (and `burst` at once when it starts) from its position, each
// flying off along its up axis within a cone of `spread`, pulled by `gravity`, growing from
// `startSize` to `endSize` and turning from `startColor` to `endColor` over its `lifetime`.
//
// The particles follow game time, but are only worked out when someone looks at them (the
// window's renderer each frame, or a test): a headless run pays for a clock and nothing more.
// Each emitter draws its particles from its own random sequence, so drawing them never changes
// what the game's random source gives.
class ParticleEmitter : public Behaviour {
 public:
  float rate = 20;         // particles per second while emitting
  int burst = 0;           // particles at once when it starts emitting
  float duration = 0;      // s it emits after starting; 0 keeps emitting
  float lifetime = 1.5f;   // s each particle lives
  float speed = 2;         // m/s at birth
  float spread = 0.3f;     // 0 straight up its axis .. 1 a half sphere
  Vector3 gravity;         // m/s², world axes (smoke rises: positive y)
  float startSize = 0.4f;  // m
  float endSize = 1.2f;    // m
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  ParticleBlend blend = ParticleBlend::Alpha;
  int maxParticles = 200;

  struct Particle {
    Vector3 position;  // world
    Vector3 velocity;  // m/s
    float age = 0;     // s
  };

  // The live particles, worked out up to the present game time.
  const std::vector<Particle>& particles();
  float SizeAt(float age) const;
  Color ColorAt(float age) const;
  bool emitting() const;

  // Starts emitting again from now (and fires the burst); the object's enabling does this too.
  void Play();
  void Stop();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Advance(float dt);
  void Emit(int count);
  float Next();  // 0..1 from the emitter's own sequence

  std::vector<Particle> live_;
  double pending_ = 0;  // s of game time not yet worked out
  double emitted_ = 0;  // s of emitting so far
  float owed_ = 0;      // fraction of a particle carried to the next step
  int burstOwed_ = 0;
  bool playing_ = false;
  uint32_t sequence_ = 0;
};

}  // namespace tv
