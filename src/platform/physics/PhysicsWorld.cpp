/*
 * Mirrors enabled bodies and colliders into Bullet objects, steps them, and turns Bullet's
 * manifolds into reactions. A collider is either a part of a body's compound or has a sim of its
 * own in singles_, and home_ records which. Adding a collider only marks it dirty; Sync settles
 * where it belongs, rebuilds stale shapes, then pushes moved transforms. Step runs Sync, one
 * Bullet step, PullPoses and CollectPairs in that order, and DeliverContacts then compares pairs_
 * with previous_ to tell enter, stay and exit.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SimObject.h"

namespace tv {

namespace {

// Contacts closer than this count as touching; triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;

// AddBody and Resolve store the owning sim in Bullet's user pointer; this reads it back, and gives
// null for a null object or one without a sim.
SimObject* SimFrom(const btCollisionObject* object) {
  return object ? static_cast<SimObject*>(object->getUserPointer()) : nullptr;
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. Order sorts by it so that a parent is
// handled before what hangs below it.
int Depth(const GameObject& o) {
  int depth = 0;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) ++depth;
  return depth;
}

// Pairs are made only where the layer matrix allows, where something can move, and never
// between the parts of one body.
struct LayerFilter : btOverlapFilterCallback {
  // Renew sets this before an object enters the world; the filter uses it unchecked.
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = SimFrom(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = SimFrom(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (!a->movable() && !b->movable()) return false;
    // A trigger or mesh that rides on a body counts as that body, so a car's own trigger never
    // pairs with the car's hull. The layers compared below are the sims' copies, taken at the last
    // rebuild.
    Rigidbody* ra = a->body ? a->body : a->carrier;
    Rigidbody* rb = b->body ? b->body : b->carrier;
    if (ra && ra == rb) return false;
    return world->LayersCollide(a->layer, b->layer);
  }
};

// Bullet's default pools hold 4096 contact manifolds and algorithms, 3.6 MB a world; a scene
// uses a few hundred, and a pool that runs out goes on from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}
}  // namespace

// Members are built top down and destroyed bottom up, so the world goes before the solver,
// broadphase, dispatcher and configuration it points to. Keep this order.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  LayerFilter filter;
};

PhysicsWorld::PhysicsWorld() {
  Renew();
}

// Replaces the Bullet world and carries gravity over; the layer matrix lives outside Bullet and is
// untouched. No sim may still be in the old world. bt_ is null only on the constructor's call,
// which gives gravity its starting value of -9.81 on y.
void PhysicsWorld::Renew() {
  btVector3 gravity = bt_ ? bt_->world.getGravity() : btVector3(0, -9.81f, 0);
  // The world before stays until the next renewal: a car's wheels may still be taking leave.
  retired_ = std::move(bt_);
  bt_ = std::make_unique<Bullet>();
  // The filter has to be in place before the first object is added, because pairs are decided as
  // objects come in.
  bt_->filter.world = this;
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
  bt_->world.setGravity(gravity);
  // Same inputs, same results: the solver keeps its order.
  bt_->world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
}

// Colliders still waiting in dirtyColliders_ do not count here, as they have no Bullet object yet.
void PhysicsWorld::RenewIfEmpty() {
  // Bullet keeps a history (proxy numbers, broadphase stages, pools) that steers the order it
  // solves contacts in. A world that empties (a scene change) starts afresh, so that a level
  // plays the same whatever was loaded before it: what makes a recorded run replay exactly.
  if (bodies_.empty() && singles_.empty()) Renew();
}

// The sims are destroyed before bt_, which is declared ahead of them, so each has to leave the
// world first or the world would list freed bodies.
PhysicsWorld::~PhysicsWorld() {
  for (auto& [body, sim] : bodies_) Extract(*sim);
  for (auto& [collider, sim] : singles_) Extract(*sim);
}

// Fetch this anew for each use: once the world empties, Renew puts another one in its place.
btDiscreteDynamicsWorld& PhysicsWorld::dynamics() {
  return bt_->world;
}

SimObject* PhysicsWorld::SimOf(const Rigidbody& body) const {
  auto it = bodies_.find(&body);
  return it == bodies_.end() ? nullptr : it->second.get();
}

// Applies a pending rebuild now instead of at the next Sync. Colliders still waiting in
// dirtyColliders_ are not resolved here, so the shape holds just the parts already attached.
SimObject* PhysicsWorld::ReadySimOf(const Rigidbody& body) {
  SimObject* sim = SimOf(body);
  if (sim && sim->shapeDirty) RebuildShape(*sim);
  return sim;
}

Vector3 PhysicsWorld::gravity() const {
  return FromBt(bt_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 g) {
  bt_->world.setGravity(ToBt(g));
  for (SimObject* sim : Order())
    if (sim->body && sim->body->useGravity) sim->rb->setGravity(ToBt(g));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  auto sim = std::make_unique<SimObject>();
  sim->serial = ++serials_;
  sim->body = &body;
  sim->object = &body.gameObject();
  sim->compound = std::make_unique<btCompoundShape>();
  // The compound is still empty and no inertia is given; RebuildShape sets mass and inertia from
  // the real parts.
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, sim->compound.get());
  sim->rb = std::make_unique<btRigidBody>(info);
  // The sim lives on the heap, so this pointer stays good when the unique_ptr moves into the map.
  sim->rb->setUserPointer(sim.get());
  bodies_[&body] = std::move(sim);
  orderDirty_ = true;
  // Colliders below may belong to this body now rather than to a parent or to nobody.
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    // Only registered colliders are marked. The walk covers the whole subtree, even below other
    // bodies, since Resolve asks each collider for its body again.
    for (auto& b : o.behaviours())
      if (auto* c = dynamic_cast<Collider*>(b.get()); c && home_.contains(c))
        dirtyColliders_[c->GetInstanceID()] = c;
    for (Transform* child : o.transform().children()) visit(child->gameObject());
  };
  visit(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  auto it = bodies_.find(&body);
  if (it == bodies_.end()) return;
  SimObject& sim = *it->second;
  // Body state survives a disable, as the engine's bodies keep theirs.
  body.Remember(FromBt(sim.rb->getLinearVelocity()), FromBt(sim.rb->getAngularVelocity()));
  // Bullet has to let go of the body before the erase below frees it.
  Extract(sim);
  // home_ must stop pointing at this sim before it is erased, or a later Detach would follow a
  // dead pointer. The parts find their new place at the next Sync.
  for (Collider* part : sim.parts) {
    home_[part] = nullptr;
    dirtyColliders_[part->GetInstanceID()] = part;
  }
  // Triggers and meshes that rode on it now stand on their own, or on a body further up.
  for (auto& [c, single] : singles_)
    if (single->carrier == &body) dirtyColliders_[c->GetInstanceID()] = const_cast<Collider*>(c);
  bodies_.erase(it);
  orderDirty_ = true;
  RenewIfEmpty();
}

// A null home means registered but not yet placed. Adding the same collider again keeps the home
// it has.
void PhysicsWorld::AddCollider(Collider& collider) {
  home_.emplace(&collider, nullptr);
  dirtyColliders_[collider.GetInstanceID()] = &collider;
}

// Detach finds the sim through home_, so it has to run before the entry goes.
void PhysicsWorld::RemoveCollider(Collider& collider) {
  Detach(collider);
  home_.erase(&collider);
  dirtyColliders_.erase(collider.GetInstanceID());
}

void PhysicsWorld::Invalidate(Rigidbody& body) {
  if (SimObject* sim = SimOf(body)) sim->shapeDirty = true;
}

// Takes the collider out of its sim but leaves it registered, with a null home. Does nothing when
// it has no sim.
void PhysicsWorld::Detach(Collider& collider) {
  auto it = home_.find(&collider);
  if (it == home_.end() || !it->second) return;
  SimObject* sim = it->second;
  it->second = nullptr;
  // This sim exists for the one collider and goes with it; after the erase `sim` is dead, hence
  // the early return.
  if (sim->collider == &collider) {
    Extract(*sim);
    singles_.erase(&collider);
    orderDirty_ = true;
    RenewIfEmpty();
    return;
  }
  std::erase(sim->parts, &collider);
  sim->shapeDirty = true;
}

// Picks the collider's place anew. A solid one below a registered body joins that body's parts; a
// trigger or static-only one gets its own sim, with the body as carrier; one without a registered
// body gets its own sim and no carrier, and so stands in the world by itself.
void PhysicsWorld::Resolve(Collider& collider) {
  Detach(collider);
  Rigidbody* owner = collider.attachedRigidbody();
  SimObject* ownerSim = owner ? SimOf(*owner) : nullptr;
  if (ownerSim && !collider.isTrigger && !collider.staticOnly()) {
    ownerSim->parts.push_back(&collider);
    // Children in creation order, so a rebuilt shape comes out the same.
    std::sort(ownerSim->parts.begin(), ownerSim->parts.end(),
              [](Collider* x, Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    ownerSim->shapeDirty = true;
    home_[&collider] = ownerSim;
    return;
  }
  auto sim = std::make_unique<SimObject>();
  sim->collider = &collider;
  sim->carrier = ownerSim ? owner : nullptr;
  sim->object = &collider.gameObject();
  // Mass 0 makes it immovable for Bullet. The shape is null until RebuildShape, which does the
  // inserting too, so the bare object never enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
  sim->rb = std::make_unique<btRigidBody>(info);
  sim->rb->setUserPointer(sim.get());
  // The raw pointer has to be taken before the move on the next line empties `sim`.
  home_[&collider] = sim.get();
  singles_[&collider] = std::move(sim);
  orderDirty_ = true;
}

// Remakes shape, mass, flags and locks from the scene. The object leaves the world meanwhile
// because Bullet sorts it as static or moving, and asks the pair filter about it, when it is
// added.
void PhysicsWorld::RebuildShape(SimObject& sim) {
  Extract(sim);
  // The sim owns the child shapes and the compound holds bare pointers to them, so both are made
  // anew together.
  sim.shapes.clear();
  // Sync compares this copy with the object's layer to notice a change.
  sim.layer = sim.object->layer;
  Transform& frame = sim.object->transform();
  Vector3 com = sim.body ? sim.body->centerOfMass : Vector3::zero();
  if (sim.body) {
    sim.compound = std::make_unique<btCompoundShape>();
    for (Collider* part : sim.parts) {
      Transform& t = part->transform();
      Vector3 scale = t.lossyScale();
      // Bullet puts a body's origin at its centre of mass, so children are placed relative to
      // that. With a centre of mass at y -0.5, a part at y 0.25 becomes a child at 0.75. For an
      // unrotated body at height 2, PushPoses puts the origin at 1.5, and the part ends up at 2.25
      // as it should.
      Vector3 local = frame.InverseTransformPoint(t.TransformPoint(part->center)) - com;
      Quaternion rot = frame.rotation().inverse() * t.rotation();
      sim.shapes.push_back(part->MakeShape(scale));
      sim.compound->addChildShape(btTransform(ToBt(rot), ToBt(local)), sim.shapes.back().get());
    }
    sim.rb->setCollisionShape(sim.compound.get());
    Rigidbody& body = *sim.body;
    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 as immovable, which suits a kinematic body. A dynamic one with mass 0
    // gets 0.0001 instead, so that it still moves.
    float mass = body.isKinematic() ? 0 : std::max(body.mass, 1e-4f);
    if (mass > 0) {
      // Without parts there is no shape to take inertia from, so a solid sphere of radius 1 stands
      // in: mass 10 gives 4 about each axis.
      if (sim.parts.empty())
        inertia = btVector3(mass, mass, mass) * 0.4f;
      else
        sim.compound->calculateLocalInertia(mass, inertia);
    }
    sim.rb->setMassProps(mass, inertia);
    sim.rb->updateInertiaTensor();
    // Read after setMassProps, which itself sets or clears the static flag according to the mass.
    int flags = sim.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    sim.rb->setCollisionFlags(flags);
    // Bullet's damping is the share of speed lost per second: 0.5 halves it in one second, and 1
    // stops the body at once. Larger values count as 1.
    sim.rb->setDamping(std::clamp(body.drag, 0.0f, 1.0f), std::clamp(body.angularDrag, 0.0f, 1.0f));
    int c = body.constraints();
    // A factor of 0 blocks pushes along an axis. With only FreezePositionY set, the linear factor
    // is (1, 0, 1).
    auto axis = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    sim.rb->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                      axis(RigidbodyConstraints::FreezePositionY),
                                      axis(RigidbodyConstraints::FreezePositionZ)));
    sim.rb->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                       axis(RigidbodyConstraints::FreezeRotationY),
                                       axis(RigidbodyConstraints::FreezeRotationZ)));
    // Bodies never go to sleep, so a resting one still falls when its support goes away.
    sim.rb->setActivationState(DISABLE_DEACTIVATION);
  } else {
    Collider& collider = *sim.collider;
    Transform& t = collider.transform();
    sim.shapes.push_back(collider.MakeShape(t.lossyScale()));
    // No search tree over one child: it would cost every wheel ray and contact a walk more.
    sim.compound = std::make_unique<btCompoundShape>(false);
    // The sim's pose is the collider's own, so the child needs no rotation, only its scaled
    // centre: (0, 1, 0) at scale 2 sits at (0, 2, 0).
    sim.compound->addChildShape(btTransform(btQuaternion::getIdentity(),
                                            ToBt(Vector3::Scale(collider.center, t.lossyScale()))),
                                sim.shapes.back().get());
    sim.rb->setCollisionShape(sim.compound.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A carried collider moves with its body, so it is kinematic rather than static. It reports
    // contacts but pushes nothing, be it a trigger or a mesh.
    if (sim.carrier) {
      flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
      sim.rb->setActivationState(DISABLE_DEACTIVATION);
    }
    sim.rb->setCollisionFlags(flags);
  }
  sim.shapeDirty = false;
  // The pose is written afresh below.
  sim.lastPosition = frame.position() + Vector3{1e9f, 0, 0};
  Insert(sim);
}

void PhysicsWorld::Insert(SimObject& sim) {
  if (sim.inWorld) return;
  // Adding a body gives it the world's gravity, so the body's own choice has to be written
  // afterwards.
  bt_->world.addRigidBody(sim.rb.get());
  if (sim.body && sim.body->useGravity && !sim.body->isKinematic())
    sim.rb->setGravity(bt_->world.getGravity());
  else
    sim.rb->setGravity(btVector3(0, 0, 0));
  sim.inWorld = true;
}

// Removal also drops Bullet's contacts for the object. DeliverContacts compares collider ids after
// the step, so two colliders that still touch after a rebuild do not get an exit and a new enter.
void PhysicsWorld::Extract(SimObject& sim) {
  if (!sim.inWorld) return;
  bt_->world.removeRigidBody(sim.rb.get());
  sim.inWorld = false;
}

const std::vector<SimObject*>& PhysicsWorld::Order() {
  if (!orderDirty_) return order_;
  order_.clear();
  for (auto& [b, sim] : bodies_) order_.push_back(sim.get());
  for (auto& [c, sim] : singles_) order_.push_back(sim.get());
  // The maps are keyed by pointer, so their order may differ between runs. Depth and then id give
  // a fixed one.
  std::sort(order_.begin(), order_.end(), [](SimObject* x, SimObject* y) {
    int dx = Depth(*x->object), dy = Depth(*y->object);
    if (dx != dy) return dx < dy;
    uint64_t ix = x->body ? x->body->GetInstanceID() : x->collider->GetInstanceID();
    uint64_t iy = y->body ? y->body->GetInstanceID() : y->collider->GetInstanceID();
    return ix < iy;
  });
  orderDirty_ = false;
  return order_;
}

void PhysicsWorld::Sync() {
  while (!dirtyColliders_.empty()) {
    // The batch is moved out so that colliders marked meanwhile land in the member map and get a
    // round of their own. A moved-from map has no defined content, hence the clear.
    auto dirty = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (auto& [id, ref] : dirty)
      if (Collider* c = ref.get(); c && home_.contains(c)) Resolve(*c);
  }
  // Runs after the resolving, which marks the shapes that changed. Order() also refreshes order_,
  // which PushPoses and PullPoses read directly.
  for (SimObject* sim : Order())
    if (sim->shapeDirty || sim->layer != sim->object->layer) RebuildShape(*sim);
  PushPoses();
}

void PhysicsWorld::PushPoses() {
  for (SimObject* sim : order_) {
    Transform& t = sim->object->transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    if (sim->body) {
      Vector3 com = rotation * sim->body->centerOfMass;
      // Noted for unmoved bodies too, ahead of the early exit: the solver will have changed the
      // velocity by the time CollectPairs wants the one at impact.
      sim->velocityBefore = sim->rb->getLinearVelocity();
      // Unchanged since the last push or pull, so Bullet's pose is left alone. After a rebuild
      // lastPosition is far off, which forces a write.
      if (position == sim->lastPosition && rotation == sim->lastRotation) continue;
      btTransform pose(ToBt(rotation), ToBt(position + com));
      sim->rb->setWorldTransform(pose);
      sim->rb->setInterpolationWorldTransform(pose);
      sim->rb->activate(true);
    } else {
      // A carried collider has no velocity of its own in Bullet, so it reports its carrier's.
      sim->velocityBefore = sim->carrier ? ToBt(sim->carrier->velocity()) : btVector3(0, 0, 0);
      if (position == sim->lastPosition && rotation == sim->lastRotation) continue;
      sim->rb->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
      // A ray may be cast right after Sync with no step between, so the broadphase box has to
      // follow at once.
      bt_->world.updateSingleAabb(sim->rb.get());
    }
    sim->lastPosition = position;
    sim->lastRotation = rotation;
  }
}

// Writes simulated poses back to the scene. Kinematic bodies and single colliders are led by their
// transforms and are skipped. Parents come first: moving one drags its children along, and a child
// body's own pose then corrects that.
void PhysicsWorld::PullPoses() {
  for (SimObject* sim : order_) {
    if (!sim->body || sim->body->isKinematic()) continue;
    const btTransform& pose = sim->rb->getWorldTransform();
    Quaternion rotation = FromBt(pose.getRotation());
    Vector3 position = FromBt(pose.getOrigin()) - rotation * sim->body->centerOfMass;
    Transform& t = sim->object->transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Read back what the transform holds, so float round trips are not taken for teleports.
    sim->lastPosition = t.position();
    sim->lastRotation = t.rotation();
  }
}

void PhysicsWorld::Step(float dt) {
  Sync();
  // With zero substeps Bullet takes one step of exactly dt instead of cutting time into fixed
  // ticks of its own.
  bt_->world.stepSimulation(dt, 0, dt);
  PullPoses();
  CollectPairs();
}

// Turns Bullet's manifolds into pairs keyed by collider ids. The last step's pairs become
// previous_ and those before it are dropped, so each Step needs its DeliverContacts before the
// next one, or enters and exits get lost.
void PhysicsWorld::CollectPairs() {
  previous_ = std::move(pairs_);
  pairs_.clear();
  btCollisionDispatcher& dispatcher = bt_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // A manifold can outlive the touch while the bounding boxes still overlap.
    if (m->getNumContacts() == 0) continue;
    SimObject* s0 = SimFrom(m->getBody0());
    SimObject* s1 = SimFrom(m->getBody1());
    if (!s0 || !s1) continue;
    bool trigger =
        (s0->collider && s0->collider->isTrigger) || (s1->collider && s1->collider->isTrigger);
    // The first point's child indices name the two parts for the whole manifold.
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* c0 = s0->PartAt(first.m_index0);
    Collider* c1 = s1->PartAt(first.m_index1);
    if (!c0 || !c1) continue;
    std::vector<ContactPoint> contacts;  // normals toward c0
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // A gap of 0.005 counts as touching for two solids but not for a trigger.
      if (p.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      contacts.push_back({FromBt(p.getPositionWorldOnA()), FromBt(p.m_normalWorldOnB)});
    }
    if (contacts.empty()) continue;
    // Bullet may report the two sides either way round, so the lower id goes first. Ids 7 and 4
    // become key {4, 7}, and the normals are turned to point toward 4.
    bool swap = c1->GetInstanceID() < c0->GetInstanceID();
    if (swap) {
      std::swap(c0, c1);
      std::swap(s0, s1);
      for (ContactPoint& p : contacts) p.normal = -p.normal;
    }
    PairKey key{c0->GetInstanceID(), c1->GetInstanceID()};
    Pair& pair = pairs_[key];
    // Several manifolds can belong to one pair; the first fills in the entry and the others just
    // add their contacts.
    if (!pair.a) {
      pair.a = c0;
      pair.b = c1;
      pair.trigger = trigger;
      pair.aIsTrigger = c0->isTrigger;
      // Parts of one body share this key: if colliders 8 and 9 of body 3 touch trigger 5, both
      // pairs carry {5, 3}. It stays {0, 0} when the other side has no body.
      if (trigger)
        if (Rigidbody* body = (pair.aIsTrigger ? c1 : c0)->attachedRigidbody())
          pair.overlap = {(pair.aIsTrigger ? c0 : c1)->GetInstanceID(), body->GetInstanceID()};
      pair.relativeVelocity = FromBt(s1->velocityBefore - s0->velocityBefore);
    }
    pair.contacts.insert(pair.contacts.end(), contacts.begin(), contacts.end());
  }
}

// Reports new and lasting pairs first, then those that have ended.
void PhysicsWorld::DeliverContacts() {
  // Reactions cannot change the pairs: only the next step does.
  const auto& current = pairs_;
  for (auto& [key, pair] : current) {
    bool known = previous_.contains(key);
    // Counts a body's colliders inside a trigger. The first takes the count from 0 to 1 and the
    // body is told; a second makes it 2 in silence. This runs before the skip below, so the count
    // rises even if nothing is delivered.
    bool bodyFirst =
        !known && pair.trigger && pair.overlap != PairKey{0, 0} && overlaps_[pair.overlap]++ == 0;
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // An earlier reaction in this loop may have destroyed or disabled either side.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    if (pair.trigger) {
      if (!known)
        SendTrigger(pair.aIsTrigger ? *a : *b, pair.aIsTrigger ? *b : *a, true,
                    pair.overlap == PairKey{0, 0} || bodyFirst);
    } else {
      SendCollision(*a, *b, known ? Phase::Stay : Phase::Enter, pair.relativeVelocity,
                    pair.contacts);
    }
  }
  for (auto& [key, pair] : previous_) {
    if (current.contains(key)) continue;
    bool bodyLast = false;
    if (pair.trigger && pair.overlap != PairKey{0, 0}) {
      auto it = overlaps_.find(pair.overlap);
      // Mirrors the enter count: 2 to 1 says nothing, 1 to 0 tells the body. It runs before the
      // null check, so a destroyed collider is still counted out.
      if (it != overlaps_.end() && --it->second <= 0) {
        overlaps_.erase(it);
        bodyLast = true;
      }
    }
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // Only destroyed colliders are skipped here. Being disabled is one way for a touch to end, so
    // it does not hold back the exit.
    if (!a || !b) continue;
    if (pair.trigger)
      SendTrigger(pair.aIsTrigger ? *a : *b, pair.aIsTrigger ? *b : *a, false,
                  pair.overlap == PairKey{0, 0} || bodyLast);
    else
      SendCollision(*a, *b, Phase::Exit, pair.relativeVelocity, {});
  }
}

namespace {

// A collider's reactions go to the behaviours on its own object and, when it is part of a
// body further up, to those on the body's object.
void ForReceivers(Collider& self, const std::function<void(Behaviour&)>& call, bool toBody = true) {
  GameObject* own = &self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  GameObject* bodyObject = body ? &body->gameObject() : nullptr;
  bool ownIsBody = own == bodyObject;
  // Own object first, then the body's. For a wheel below a car that is wheel, then car, or just
  // the wheel when toBody is false. A collider on the car itself tells the car once, or nobody
  // when toBody is false.
  for (GameObject* o :
       {ownIsBody && !toBody ? nullptr : own, ownIsBody || !toBody ? nullptr : bodyObject}) {
    if (!o) continue;
    Ref<GameObject> keep(o);
    // Reactions may add, remove or destroy behaviours, so the calls run over a copy of weak
    // references.
    std::vector<Ref<Behaviour>> targets;
    for (auto& b : o->behaviours()) targets.emplace_back(b.get());
    for (auto& ref : targets)
      if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) call(*b);
    if (!keep) return;
  }
}

// Velocity and normals must already be as seen from `self`; SendCollision turns them for the
// second side.
Collision Describe(Collider& self, Collider& other, Vector3 relativeVelocity,
                   const std::vector<ContactPoint>& contacts) {
  Collision c;
  c.thisCollider = &self;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
  c.relativeVelocity = relativeVelocity;
  c.contacts = contacts;
  return c;
}

}  // namespace

void PhysicsWorld::SendTrigger(Collider& trigger, Collider& other, bool enter, bool otherBody) {
  Ref<Collider> t(&trigger), o(&other);
  auto send = [enter](Collider& self, Collider& peer, bool toBody) {
    Ref<Collider> peerRef(&peer);
    ForReceivers(
        self,
        [&](Behaviour& b) {
          // Checked before each call, since a behaviour told earlier may have destroyed the peer.
          if (!peerRef) return;
          if (enter)
            b.OnTriggerEnter(peer);
          else
            b.OnTriggerExit(peer);
        },
        toBody);
  };
  send(trigger, other, true);
  // The trigger's side is told first; if that destroys either collider, the other side hears
  // nothing.
  if (t && o) send(other, trigger, otherBody);
}

void PhysicsWorld::SendCollision(Collider& a, Collider& b, Phase phase, Vector3 relativeVelocityOfB,
                                 const std::vector<ContactPoint>& contactsOnA) {
  Ref<Collider> ra(&a), rb(&b);
  auto send = [phase](Collider& self, const Collision& c) {
    Ref<Collider> peer(c.collider);
    ForReceivers(self, [&](Behaviour& r) {
      if (!peer) return;
      switch (phase) {
        case Phase::Enter:
          r.OnCollisionEnter(c);
          break;
        case Phase::Stay:
          r.OnCollisionStay(c);
          break;
        case Phase::Exit:
          r.OnCollisionExit(c);
          break;
      }
    });
  };
  send(a, Describe(a, b, relativeVelocityOfB, contactsOnA));
  if (!ra || !rb) return;
  std::vector<ContactPoint> onB = contactsOnA;
  // Side b gets the mirror image. If a falls on b at 3 m/s, a is told (0, 3, 0) with normal (0, 1,
  // 0), and b is told (0, -3, 0) with normal (0, -1, 0).
  for (ContactPoint& p : onB) p.normal = -p.normal;
  send(b, Describe(b, a, -relativeVelocityOfB, onB));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (ignored_[Index(a)][Index(b)] == ignore) return;
  // Both cells are written so that the order of the layers never matters. Index keeps the low five
  // bits, so layer 33 means 1.
  ignored_[Index(a)][Index(b)] = ignored_[Index(b)][Index(a)] = ignore;
  // The broadphase only asks again for pairs it has not seen; re-inserting the objects of the
  // two layers makes it ask.
  for (SimObject* sim : Order()) {
    if (!sim->inWorld || (sim->layer != (a & 31) && sim->layer != (b & 31))) continue;
    // Extracting also drops existing pairs, so the change reaches objects that already touch. Sims
    // outside the world are asked when they are inserted.
    Extract(*sim);
    Insert(*sim);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return ignored_[Index(a)][Index(b)];
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool staticOnly) {
  // Lets the ray see what was moved, added or removed since the last step.
  Sync();
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    uint32_t mask = ~0u;
    bool staticOnly = false;
    int part = 0;  // a body's compound child
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      // Bullet hands over a compound's child number in the triangle index. It reports only hits no
      // farther than the closest so far, so the last part noted belongs to the nearest hit.
      part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* sim = SimFrom(static_cast<btCollisionObject*>(proxy->m_clientObject));
      if (!sim || (sim->collider && sim->collider->isTrigger)) return false;
      if (staticOnly && sim->movable()) return false;
      // One bit per layer: layer 3 passes a mask of 8, since 8 >> 3 is 1.
      return (mask >> sim->layer) & 1u;
    }
  };
  Vector3 to = origin + direction.normalized() * maxDistance;
  Callback cb(ToBt(origin), ToBt(to));
  cb.mask = layerMask;
  cb.staticOnly = staticOnly;
  // The default ray test against boxes loses centimetres on big shapes (a 2 km floor).
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  bt_->world.rayTest(ToBt(origin), ToBt(to), cb);
  // On a miss `hit` keeps whatever the caller had in it.
  if (!cb.hasHit()) return false;
  SimObject* sim = SimFrom(cb.m_collisionObject);
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 m ray is 10 m.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.collider = sim ? sim->PartAt(cb.part) : nullptr;
  return true;
}

}  // namespace tv
