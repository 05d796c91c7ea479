#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace tv {

class Scheduler;

// Owns every scene object of the running game and drives their lifecycle (see Behaviour for the
// hook order). Structural changes requested inside hooks take effect at Flush, which the engine
// calls between frame stages.
class World {
 public:
  explicit World(Scheduler& scheduler) : scheduler_(scheduler) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject* CreateObject(std::string name, Transform* parent);

  // While a batch is open, new objects do not wake; closing it wakes them all, parents first.
  // Scene builders use this so that every field is set before any Awake runs.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  void Destroy(GameObject& object, bool immediate);
  void Destroy(Behaviour& behaviour, bool immediate);
  // Destroys every object of a scene (a scene change's teardown) or, with kAllScenes, all of them.
  static constexpr int kAllScenes = -2;
  void DestroyScene(int scene);
  size_t CountInScene(int scene) const;
  // Runs pending destroy hooks and frees destroyed objects.
  void Flush();
  // Calls Start on behaviours that became live since the last call.
  void RunStarts();

  // Calls `hook` on every live behaviour, in creation order, skipping any destroyed or disabled
  // on the way.
  // Calls `hook` on every live behaviour, in creation order; given a per-frame hook
  // (Behaviour::FrameHook), only on those whose class overrides it.
  void ForEachLive(const std::function<void(Behaviour&)>& hook, uint8_t onlyWith = 0);
  // Visits objects in scene order (roots in creation order, then children depth first) until the
  // visitor returns true; returns the object it stopped at.
  GameObject* FindInSceneOrder(const std::function<bool(GameObject&)>& visit) const;
  // The first behaviour, in scene order, on an active object, for which `match` holds.
  Behaviour* FindBehaviour(const std::function<bool(Behaviour&)>& match) const;

  // Moves an object and its children to another scene (kDontDestroyScene to survive loads).
  void SetScene(GameObject& object, int scene);

  // Changes whenever a behaviour goes live or stops, and differs between worlds: a lookup
  // among live behaviours that saw the same version would find the same answer again.
  uint64_t liveVersion() const { return liveVersion_; }

  int activeScene = 0;
  size_t objectCount() const { return objects_.size(); }
  size_t behaviourCount() const { return behaviours_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  void Attached(GameObject& object, Behaviour& behaviour);
  void Wake(GameObject& object);
  void Refresh(Behaviour& behaviour);
  void RefreshHierarchy(GameObject& object);
  void MarkDestroyed(GameObject& object);
  void RunDestroyHooks(GameObject& object);
  void RunDestroyHooks(Behaviour& behaviour);
  void LiveChanged();
  static uint64_t NextVersion() {
    static uint64_t last = 0;
    return ++last;
  }

  Scheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                // creation order
  // The live ones among them, in the same order; rebuilt when one goes live or stops. A scene
  // holds far more sleeping behaviours (levels not played) than live ones.
  std::vector<Behaviour*> live_;
  bool liveStale_ = true;
  uint64_t liveVersion_ = NextVersion();
  // One per nested ForEachLive; a deque, so that a deeper pass never moves an outer one's.
  std::deque<std::vector<Behaviour*>> snapshots_;
  size_t passDepth_ = 0;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Behaviour*> pendingBehaviourDestroy_;
  std::vector<GameObject*> batch_;
  int batchDepth_ = 0;
};

}  // namespace tv
