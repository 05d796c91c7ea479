#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The Bullet side of the physics layer; included by physics and vehicle sources only.
namespace tv {

class Collider;
class Rigidbody;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// One Bullet object: a body with the shapes of its colliders, or a single static or trigger
// collider. Reached from Bullet through the collision object's user pointer.
struct SimObject {
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<Collider*> parts;  // compound child index -> collider
  Rigidbody* body = nullptr;     // set for a body
  Collider* collider = nullptr;  // set for a static or trigger collider
  Rigidbody* carrier = nullptr;  // a trigger riding on a body: that body
  GameObject* object = nullptr;  // whose transform it follows or moves
  int layer = 0;
  uint64_t serial = 0;  // unique for the run: a new Bullet body is a new serial
  bool inWorld = false;
  bool shapeDirty = true;
  // The pose last written to or read from the transform; a difference is a teleport.
  Vector3 lastPosition;
  Quaternion lastRotation;
  btVector3 velocityBefore{0, 0, 0};

  // A body's collider for a compound child index (clamped), or the single collider.
  Collider* PartAt(int index) const {
    if (collider) return collider;
    if (parts.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(parts.size())) index = 0;
    return parts[static_cast<size_t>(index)];
  }
  bool movable() const { return body || carrier; }
};

}  // namespace tv
