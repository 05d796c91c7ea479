#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btRigidBody;

namespace tv {

// Axis locks, as bits of Rigidbody::constraints. Locks are along world axes.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A simulated body. It moves its own object; the colliders on that object and on its children
// (down to the next body) make its shape. Kinematic bodies follow their transform and push the
// others.
class Rigidbody : public Behaviour {
 public:
  float mass = 1;  // kg
  float drag = 0;  // linear damping, 0..1 of velocity lost per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  Vector3 centerOfMass;  // local, from the object's origin

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(Vector3 w);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // Moves the body now, as a teleport: velocities stay.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void OnEnable() override;
  void OnDisable() override;

  // For the physics layer: the Bullet body while enabled, else null.
  btRigidBody* body() const;
  // Keeps the velocities of a body leaving the simulation, for when it comes back.
  void Remember(Vector3 velocity, Vector3 angularVelocity);

 private:
  Vector3 velocity_, angularVelocity_;  // while not simulated
  bool kinematic_ = false;
  int constraints_ = RigidbodyConstraints::None;
};

}  // namespace tv
