#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// The lock badge on the racing mode's button, shown until racing is unlocked.
class ModesLocksHandler : public Behaviour {
 public:
  static inline Ref<ModesLocksHandler> instance;
  Ref<GameObject> modeRaceLock;

  void Awake() override;
  void Start() override;
  void checkModesLocks();
};

}  // namespace tv
