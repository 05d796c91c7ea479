#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace tv {

class GameObject;

// A handful of hot sparks thrown off a scrape: a one-shot ParticleEmitter on the same object
// whose bright specks fly out around the surface's normal, fall and burn out within `life`,
// after which the burst removes its own object. The emitter draws its own random numbers, so
// throwing sparks never changes how the rest of a run plays out.
class SparkBurst : public Behaviour {
 public:
  float life = 0.45f;  // s

  // A burst at `point` off a surface facing `normal`; `strength` 0..1 sets how many and how
  // fast.
  static GameObject* Throw(Vector3 point, Vector3 normal, float strength);

  int alive() const;  // sparks still burning

  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace tv
