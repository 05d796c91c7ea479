#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

// A group of coins sharing the places that are this object's children: each coin lies on a
// free place, and a taken coin comes back `kAwayTime` s later on a free place drawn anew. The
// arena's data keeps no more coins than places (the loader refuses more), so a free place
// always exists.
class CoinDerbyParent : public Behaviour {
 public:
  static constexpr float kAwayTime = 10;  // s

  std::vector<Ref<GameObject>> coin;
  std::vector<Ref<Transform>> listPos;
  std::vector<Ref<GameObject>> listCoin;  // per place: the coin on it, or empty

  void Start() override;
  void ResetCoin(GameObject* coin);

 private:
  void Place(GameObject& coin);
};

}  // namespace tv
