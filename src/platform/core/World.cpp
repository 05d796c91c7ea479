/*
 * Owns the scene objects and moves their behaviours through waking, enabling, starting and
 * destruction. Wake and Refresh decide what is live, and going live queues a behaviour for
 * RunStarts. Destruction has two steps: objects are marked at once, then Flush runs the remaining
 * hooks and frees the memory. Hooks can re-enter nearly everything here, so state flags are set
 * before a hook is called, and lists that hooks may change are copied, swapped out or walked by
 * index.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/task/Scheduler.h"

namespace tv {

World::~World() {
  DestroyScene(kAllScenes);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  object->scene_ = activeScene;
  objects_.push_back(std::move(owned));
  // The local pose is kept as it is, so the new object starts at its parent's origin.
  if (parent) object->transform().SetParent(parent, false);
  if (batchDepth_ > 0) batch_.push_back(object);
  return object;
}

// Only the outermost close wakes anything.
void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> created;
  // Emptied before any waking, because an Awake may open a batch of its own.
  created.swap(batch_);
  std::unordered_set<GameObject*> inBatch(created.begin(), created.end());
  std::unordered_set<GameObject*> woken;
  for (GameObject* object : created) {
    Transform* parent = object->transform().parent();
    // Waking the parent reaches this object too, after the parent's own behaviours.
    if (parent && inBatch.contains(&parent->gameObject())) continue;
    // An object is listed once for its creation and again for each behaviour attached, hence the
    // set.
    if (woken.insert(object).second) Wake(*object);
  }
}

void World::Attached(GameObject& object, Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
  if (batchDepth_ > 0) {
    // The object may predate the batch; its new behaviour still wakes when the batch closes.
    batch_.push_back(&object);
    return;
  }
  if (!object.activeInHierarchy()) return;
  // Set before the call, so that a Wake triggered from inside Awake does not run it twice.
  behaviour.awoken_ = true;
  behaviour.Awake();
  Refresh(behaviour);
}

void World::Wake(GameObject& object) {
  if (batchDepth_ > 0) return;
  // Awake may add behaviours or deactivate the object, so walk by index and re-check.
  for (size_t i = 0; i < object.behaviours_.size(); ++i) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    Behaviour& b = *object.behaviours_[i];
    if (b.IsDestroyed()) continue;
    if (!b.awoken_) {
      b.awoken_ = true;
      b.Awake();
    }
    Refresh(b);
  }
  // A copy, since hooks run by the recursion may re-parent children and change the list.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) {
    GameObject& c = child->gameObject();
    if (!c.IsDestroyed() && c.activeInHierarchy()) Wake(c);
  }
}

// Compares what the behaviour should be with what it is and acts only on a difference, so repeated
// calls are harmless. live_ changes before the hook runs, so a nested call sees the new state.
void World::Refresh(Behaviour& b) {
  bool shouldBeLive =
      !b.IsDestroyed() && b.awoken_ && b.enabled_ && b.gameObject().activeInHierarchy();
  if (shouldBeLive && !b.live_) {
    b.live_ = true;
    LiveChanged();
    b.OnEnable();
    // Enabling, disabling and enabling again before the next RunStarts queues the behaviour only
    // once.
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      pendingStarts_.push_back(&b);
    }
  } else if (!shouldBeLive && b.live_) {
    b.live_ = false;
    LiveChanged();
    scheduler_.StopAll(b);
    b.OnDisable();
  }
}

void World::RefreshHierarchy(GameObject& object) {
  for (size_t i = 0; i < object.behaviours_.size(); ++i) Refresh(*object.behaviours_[i]);
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) RefreshHierarchy(child->gameObject());
}

void World::LiveChanged() {
  liveStale_ = true;
  liveVersion_ = NextVersion();
}

void World::RunStarts() {
  // Start may create objects whose own Start belongs to this same pass.
  while (!pendingStarts_.empty()) {
    std::vector<Behaviour*> due;
    due.swap(pendingStarts_);
    for (Behaviour* b : due) {
      // Cleared even when Start is skipped below: a behaviour disabled before its turn is queued
      // again when it next goes live.
      b->startQueued_ = false;
      if (b->IsDestroyed() || b->started_ || !b->live_) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

// Flags the whole subtree before any hook runs, so handles to every part of it already read as
// empty inside those hooks.
void World::MarkDestroyed(GameObject& object) {
  object.MarkDestroyed();
  for (auto& b : object.behaviours_) b->MarkDestroyed();
  for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void World::Destroy(GameObject& object, bool immediate) {
  if (object.IsDestroyed()) return;
  MarkDestroyed(object);
  // Only the top object is queued; RunDestroyHooks reaches its children by recursion.
  pendingDestroy_.push_back(&object);
  if (immediate) RunDestroyHooks(object);
}

void World::Destroy(Behaviour& behaviour, bool immediate) {
  if (behaviour.IsDestroyed()) return;
  behaviour.MarkDestroyed();
  pendingBehaviourDestroy_.push_back(&behaviour);
  if (immediate) RunDestroyHooks(behaviour);
}

// The flag keeps the hooks to one run, as an immediate destroy runs them now and Flush comes to
// the same behaviour later. OnDisable comes before OnDestroy, and a behaviour that never woke gets
// no OnDestroy.
void World::RunDestroyHooks(Behaviour& b) {
  if (b.destroyHooksRun_) return;
  b.destroyHooksRun_ = true;
  scheduler_.StopAll(b);
  scheduler_.CancelInvoke(b);
  if (b.live_) {
    b.live_ = false;
    LiveChanged();
    b.OnDisable();
  }
  if (b.awoken_) b.OnDestroy();
}

// Children go before their parent's own behaviours.
void World::RunDestroyHooks(GameObject& object) {
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) RunDestroyHooks(child->gameObject());
  for (size_t i = 0; i < object.behaviours_.size(); ++i) RunDestroyHooks(*object.behaviours_[i]);
}

void World::DestroyScene(int scene) {
  // Collected first, and only roots are tested against the scene, since destroying a root takes
  // its whole hierarchy along.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && (scene == kAllScenes || o->scene_ == scene))
      roots.push_back(o.get());
  for (GameObject* root : roots) Destroy(*root, false);
  Flush();
}

size_t World::CountInScene(int scene) const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [scene](auto& o) {
    return !o->IsDestroyed() && o->scene_ == scene;
  }));
}

// Runs all hooks first, then removes raw pointers, and frees memory last. It must not be called
// from inside a ForEachLive pass, whose snapshot still holds pointers to what is freed here.
void World::Flush() {
  if (pendingDestroy_.empty() && pendingBehaviourDestroy_.empty()) return;
  // Destroy hooks may destroy more; keep going until nothing is pending.
  std::vector<GameObject*> objects;
  std::vector<Behaviour*> behaviours;
  while (!pendingDestroy_.empty() || !pendingBehaviourDestroy_.empty()) {
    std::vector<GameObject*> o;
    std::vector<Behaviour*> b;
    o.swap(pendingDestroy_);
    b.swap(pendingBehaviourDestroy_);
    for (GameObject* object : o) RunDestroyHooks(*object);
    for (Behaviour* behaviour : b) RunDestroyHooks(*behaviour);
    objects.insert(objects.end(), o.begin(), o.end());
    behaviours.insert(behaviours.end(), b.begin(), b.end());
  }
  // Takes the object out of its parent's child list while both still exist; a surviving parent
  // would otherwise keep a dangling pointer.
  for (GameObject* object : objects) object->transform().SetParent(nullptr, false);

  std::erase_if(behaviours_, [](Behaviour* b) { return b->IsDestroyed(); });
  // Forces live_ to be rebuilt before its next use, as it may still list behaviours about to be
  // freed.
  LiveChanged();
  std::erase_if(pendingStarts_, [](Behaviour* b) { return b->IsDestroyed(); });
  // Must come before objects_ is trimmed, because it reads each behaviour's object.
  for (Behaviour* b : behaviours) {
    if (b->gameObject().IsDestroyed()) continue;  // goes with its object below
    std::erase_if(b->gameObject_->behaviours_,
                  [b](const std::unique_ptr<Behaviour>& owned) { return owned.get() == b; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
}

// Walks a snapshot, so a behaviour that goes live during the pass waits for the next one, while
// one that stops is skipped by the check before its hook.
void World::ForEachLive(const std::function<void(Behaviour&)>& hook, uint8_t onlyWith) {
  if (liveStale_) {
    live_.clear();
    for (Behaviour* b : behaviours_)
      if (b->live_) live_.push_back(b);
    liveStale_ = false;
  }
  // A hook may start another pass (a pause from inside an update): each depth keeps its own
  // snapshot, reused from tick to tick rather than allocated for every stage.
  if (snapshots_.size() <= passDepth_) snapshots_.emplace_back();
  std::vector<Behaviour*>& snapshot = snapshots_[passDepth_];
  snapshot.clear();
  for (Behaviour* b : live_)
    if (onlyWith == 0 || (b->frameHooks_ & onlyWith)) snapshot.push_back(b);
  ++passDepth_;
  try {
    for (Behaviour* b : snapshot)
      if (b->live_ && !b->IsDestroyed()) hook(*b);
  } catch (...) {
    // Without this a throwing hook would leave the depth raised, and later passes would use ever
    // deeper snapshots.
    --passDepth_;
    throw;
  }
  --passDepth_;
}

GameObject* World::FindInSceneOrder(const std::function<bool(GameObject&)>& visit) const {
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
    // Skips the whole subtree, whose members were marked together with it.
    if (o.IsDestroyed()) return nullptr;
    if (visit(o)) return &o;
    for (Transform* child : o.transform().children())
      if (GameObject* found = walk(child->gameObject())) return found;
    return nullptr;
  };
  for (auto& o : objects_)
    if (!o->transform().parent())
      if (GameObject* found = walk(*o)) return found;
  return nullptr;
}

// Uses the visitor's return value only to stop the walk; the match itself comes out through
// `result`. Within one object, behaviours are tried in their stored order.
Behaviour* World::FindBehaviour(const std::function<bool(Behaviour&)>& match) const {
  Behaviour* result = nullptr;
  FindInSceneOrder([&](GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (auto& b : o.behaviours_) {
      if (!b->IsDestroyed() && match(*b)) {
        result = b.get();
        return true;
      }
    }
    return false;
  });
  return result;
}

// Children are moved too, because CountInScene looks at each object's own scene number.
void World::SetScene(GameObject& object, int scene) {
  object.scene_ = scene;
  for (Transform* child : object.transform().children()) SetScene(child->gameObject(), scene);
}

}  // namespace tv
