#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace tv {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;   // world position
  Vector3 normal;  // points from the other collider toward this side
};

// What a collision reaction is told. The pointers are valid for the reaction only.
struct Collision {
  Collider* thisCollider = nullptr;  // ours, the one that touched
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other body; null when the other side is static
  // The other body's scene object, or the other collider's own object when it has no body.
  GameObject* gameObject = nullptr;
  // The other side's velocity relative to ours when the step began, in m/s.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

}  // namespace tv
