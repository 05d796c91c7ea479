#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// One coin of a `CoinDerbyParent` group; `number` is the place it occupies.
class CoinDerby : public Behaviour {
 public:
  Ref<GameObject> parentCoin;  // the object that holds the group
  int number = -1;

  // Taken: the group sends it away and brings it back elsewhere.
  void Reset();
};

}  // namespace tv
