#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

class GameObject;

// A handful of hot sparks thrown off a scrape: bright streaks that fly out around `normal`,
// fall and burn out within `life`, after which the burst removes its own object. It draws its
// own random numbers, so throwing sparks never changes how the rest of a run plays out.
class SparkBurst : public Behaviour {
 public:
  int count = 12;
  float speed = 6;     // m/s they fly off at, on average
  float life = 0.45f;  // s
  Vector3 normal = Vector3::up();

  // A burst at `point` off a surface facing `normal`; `strength` 0..1 sets how many and how
  // fast.
  static GameObject* Throw(Vector3 point, Vector3 normal, float strength);

  int alive() const { return static_cast<int>(sparks_.size()); }

  void Start() override;
  void Update() override;

 private:
  struct Spark {
    Ref<Transform> transform;
    Vector3 velocity;
  };
  std::vector<Spark> sparks_;
  float age_ = 0;
};

}  // namespace tv
