#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class btCollisionShape;

namespace tv {

class Rigidbody;

// A shape on a scene object. Solid colliders on a body's object or its children are part of
// that body; without a body they are static. A trigger never blocks anything and reports who
// enters and leaves it.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vector3 center;  // local offset of the shape

  // The body this collider belongs to, if any (the nearest enabled one up the hierarchy).
  Rigidbody* attachedRigidbody() const;
  bool colliderEnabled() const { return isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

  // For the physics layer: a new shape in the object's local frame, scaled by its lossy scale.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
  // A shape Bullet cannot move as part of a body; it follows the body instead.
  virtual bool staticOnly() const { return false; }
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();  // m, local
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // m
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
};

// A capsule along its local axis `direction` (0 x, 1 y, 2 z); `height` includes the caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
};

// A static triangle mesh: vertices in local space, three indices per triangle. Used for track
// pieces and terrain; it never moves with a body.
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool staticOnly() const override { return true; }
};

}  // namespace tv
