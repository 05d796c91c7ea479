#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

class btDiscreteDynamicsWorld;

namespace tv {

class Collider;
class GameObject;
class Rigidbody;
struct SimObject;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

// The physics of one running game on Bullet. Bodies and colliders register themselves while
// enabled; one Step per fixed tick simulates, and the contacts it found are handed to the
// behaviours afterwards, in a fixed order (by the colliders' creation), so that a run repeats
// exactly. What a reaction does (destroying, disabling, moving objects) takes effect at the next
// step; reactions to objects destroyed earlier in the same delivery are skipped.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Re-reads a body's mass, kinematic flag, constraints and shape at the next sync.
  void Invalidate(Rigidbody& body);

  // Brings Bullet up to date with the scene: new and removed parts, moved transforms.
  void Sync();
  // One tick of `dt` seconds; contacts are collected, not yet delivered.
  void Step(float dt);
  void DeliverContacts();

  // The 32 x 32 layer matrix; every pair collides unless told otherwise.
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const { return !ignored_[Index(a)][Index(b)]; }

  // The closest solid collider along a ray, on layers in `layerMask` (bit per layer).
  // `staticOnly` skips bodies and what rides on them (cars, crates): the fixed world only.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = ~0u, bool staticOnly = false);

  Vector3 gravity() const;
  void SetGravity(Vector3 g);

  // Contact reactions as the engine calls them; the scenario runner injects through these too.
  // `otherBody` false leaves out the other collider's body object: a body with several colliders
  // hears once when the first enters a trigger and once when the last leaves it.
  static void SendTrigger(Collider& trigger, Collider& other, bool enter, bool otherBody = true);
  enum class Phase { Enter, Stay, Exit };
  static void SendCollision(Collider& a, Collider& b, Phase phase, Vector3 relativeVelocityOfB,
                            const std::vector<ContactPoint>& contactsOnA);

  btDiscreteDynamicsWorld& dynamics();
  SimObject* SimOf(const Rigidbody& body) const;
  // The body's Bullet state with its mass, flags and locks applied, for use right away.
  SimObject* ReadySimOf(const Rigidbody& body);
  size_t bodyCount() const { return bodies_.size(); }

 private:
  struct Bullet;
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a, b;  // a created before b
    bool trigger = false;
    bool aIsTrigger = false;
    PairKey overlap{0, 0};               // trigger and body of the other side, when it has one
    Vector3 relativeVelocity;            // of b, seen from a
    std::vector<ContactPoint> contacts;  // normals toward a
  };

  static size_t Index(int layer) { return static_cast<size_t>(layer & 31); }
  void Resolve(Collider& collider);
  void Detach(Collider& collider);
  void Renew();
  void RenewIfEmpty();
  void RebuildShape(SimObject& sim);
  void Insert(SimObject& sim);
  void Extract(SimObject& sim);
  // Every sim, bodies parents first, then by creation; rebuilt after additions and removals.
  const std::vector<SimObject*>& Order();
  void PushPoses();
  void PullPoses();
  void CollectPairs();

  std::unique_ptr<Bullet> bt_, retired_;
  std::array<std::array<bool, 32>, 32> ignored_{};
  std::unordered_map<const Rigidbody*, std::unique_ptr<SimObject>> bodies_;
  std::unordered_map<const Collider*, std::unique_ptr<SimObject>> singles_;  // static, trigger
  std::unordered_map<const Collider*, SimObject*> home_;  // where each registered collider is
  std::map<uint64_t, Ref<Collider>> dirtyColliders_;      // by creation, so runs repeat
  std::vector<SimObject*> order_;                         // see Order()
  bool orderDirty_ = true;
  std::map<PairKey, Pair> pairs_, previous_;
  std::map<PairKey, int> overlaps_;  // colliders of a body inside a trigger
  uint64_t serials_ = 0;
};

}  // namespace tv
