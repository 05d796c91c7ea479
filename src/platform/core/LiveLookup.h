#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace tv {

// The first live (active and enabled) behaviour of class T in scene order, for code that asks
// every frame or every tick: the scene is searched again only when some behaviour has gone live
// or stopped since the last answer, so asking costs next to nothing while nothing changes. Meant
// for what a scene holds one of (a level controller, the HUD): with several, re-parenting one
// without enabling or disabling anything does not change which one it answers.
//
//   static LiveLookup<LevelCore> level;
//   if (LevelCore* core = level.Get(Engine::Current().world())) ...
template <class T>
class LiveLookup {
 public:
  T* Get(const World& world) {
    // A destroyed answer reads empty at once, before its object stops being live.
    T* found = found_.get();
    if (world.liveVersion() == version_ && (found || !hit_)) return found;
    found = dynamic_cast<T*>(world.FindBehaviour(
        [](Behaviour& b) { return b.isActiveAndEnabled() && dynamic_cast<T*>(&b); }));
    found_ = found;
    hit_ = found != nullptr;
    version_ = world.liveVersion();
    return found;
  }

 private:
  Ref<T> found_;
  bool hit_ = false;
  uint64_t version_ = 0;  // no world's version
};

}  // namespace tv
