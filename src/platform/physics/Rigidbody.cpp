/*
 * Keeps a body's settings and velocities and passes them to its Bullet body while it is enabled.
 * body() finds that Bullet body with pending changes applied; when it gives null, reads and writes
 * fall back on velocity_ and angularVelocity_. Removing the body hands its last velocities back
 * through Remember, and OnEnable puts them on the new Bullet body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SimObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
PhysicsWorld& Physics() {
  return Engine::Current().physics();
}
}  // namespace

// Ask again for each use and do not store the result: disabling the component frees the Bullet
// body.
btRigidBody* Rigidbody::body() const {
  if (!isActiveAndEnabled() || !Engine::HasCurrent()) return nullptr;
  SimObject* sim = Physics().ReadySimOf(*this);
  return sim ? sim->rb.get() : nullptr;
}

void Rigidbody::Remember(Vector3 velocity, Vector3 angularVelocity) {
  velocity_ = velocity;
  angularVelocity_ = angularVelocity;
}

void Rigidbody::OnEnable() {
  Physics().AddBody(*this);
  // body() finds nothing until AddBody has registered this one, hence the order.
  btRigidBody* rb = body();
  rb->setLinearVelocity(ToBt(velocity_));
  rb->setAngularVelocity(ToBt(angularVelocity_));
}

void Rigidbody::OnDisable() {
  Physics().RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // A frozen body holds still, and starts from rest when it is let go.
  SetVelocity(Vector3::zero());
  SetAngularVelocity(Vector3::zero());
  // The new flag reaches Bullet at the next Sync, or sooner through body().
  if (isActiveAndEnabled()) Physics().Invalidate(*this);
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  // The lock only blocks new pushes, so motion already under way is taken out here: (3, -2, 0)
  // with FreezePositionY becomes (3, 0, 0).
  Vector3 v = velocity();
  if (constraints & RigidbodyConstraints::FreezePositionX) v.x = 0;
  if (constraints & RigidbodyConstraints::FreezePositionY) v.y = 0;
  if (constraints & RigidbodyConstraints::FreezePositionZ) v.z = 0;
  SetVelocity(v);
  if (isActiveAndEnabled()) Physics().Invalidate(*this);
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* rb = body()) return FromBt(rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  if (btRigidBody* rb = body()) {
    rb->setLinearVelocity(ToBt(v));
    rb->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* rb = body()) return FromBt(rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  if (btRigidBody* rb = body()) {
    rb->setAngularVelocity(ToBt(w));
    rb->activate(true);
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* rb = body();
  // A push on a disabled or kinematic body is dropped, not kept for later.
  if (!rb || kinematic_) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it: acceleration 2 on mass 10 is a
      // force of 20. VelocityChange does the same with an impulse.
      rb->applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(f * mass);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* rb = body();
  if (!rb || kinematic_) return;
  btVector3 f = ToBt(force);
  // Bullet wants the offset from the centre of mass, not a world point. An arm of (2, 0, 0) and a
  // force of (0, 5, 0) give a torque of 10 about z.
  btVector3 arm = ToBt(worldPoint) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * mass, arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, arm);
      break;
    // The change is in the velocity of the point pushed, whatever the mass.
    case ForceMode::VelocityChange:
      rb->applyImpulse(f * mass, arm);
      break;
  }
  rb->activate(true);
}

// Moves only the transform; PushPoses carries it into Bullet at the next Sync.
void Rigidbody::MovePosition(Vector3 position) {
  transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  transform().SetRotation(rotation);
}

namespace {
// Properties go through their setters, so setting one on a live body reaches Bullet. Plain fields
// such as mass and drag are just stored, and RebuildShape reads them when it next runs.
[[maybe_unused]] const auto kReflect =
    Reflect<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
}  // namespace

}  // namespace tv
