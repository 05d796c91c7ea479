#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

// On a pickup coin of a track: which checkpoint becomes the car's respawn point when the coin
// is taken (an index into the level's checkpoints).
class NumberCoin : public Behaviour {
 public:
  int number = 0;

  // The car `car` takes the coin `zone`: the coin sound, the coin gone, one more for the run;
  // the respawn point `reset` moves to the coin's checkpoint among `path` when it has one, and
  // a new respawn point chimes on the car's CarFeedback (the other coins of its stretch only
  // ring).
  static void Take(GameObject& car, GameObject& zone, const std::vector<Ref<Transform>>& path,
                   Ref<Transform>& reset);
};

}  // namespace tv
