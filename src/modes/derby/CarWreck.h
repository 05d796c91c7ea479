#pragma once

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace tv {

class CarController;
class Rigidbody;

// What a derby car looks like as it takes damage, and what its wreck does to it: the same for
// the player's car and the opponents'.
struct CarWreck {
  // The damage look after a hit: grey smoke from 40 down to 21, fire (and no smoke) from 20 on;
  // above 40 the look is left as it is.
  static void ShowDamage(int health, const Ref<GameObject>& smoke, const Ref<GameObject>& fire);

  // An instant change of velocity `push` (world axes) at `point`, as a hit throws a car.
  static void Push(Rigidbody* body, Vector3 push, Vector3 point);

  struct Parts {
    GameObject& car;
    CarController* controller;
    Rigidbody* body;
    const std::vector<Ref<Transform>>& wheelModels;
    const Ref<GameObject>& smoke;
    const Ref<GameObject>& blast;
  };
  struct How {
    std::optional<Vector3> push;  // thrown by this at `point`, or not at all
    Vector3 point;
    bool looseWheels = false;   // each visible wheel gets a body and a box collider
    bool detachWheels = false;  // and leaves the car's hierarchy
  };
  // Untags the car (and its colliders' objects, so that nothing takes it for a live car), takes
  // its wheels off the road and its controller away, and swaps the smoke for the blast.
  static void Wreck(const Parts& car, const How& how);
};

}  // namespace tv
