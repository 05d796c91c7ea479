#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// On a pickup coin of a track: which checkpoint becomes the car's respawn point when the coin
// is taken (an index into the level's checkpoints).
class NumberCoin : public Behaviour {
 public:
  int number = 0;
};

}  // namespace tv
