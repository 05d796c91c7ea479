#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace tv {

// One coin that flies to the coin counter; it rings when it arrives.
class EffectCoin : public Behaviour {
 public:
  void SetUp(Vector3 posEnd);
  void SetUp(Vector3 posMid, Vector3 posEnd);

 private:
  void Arrive();
};

}  // namespace tv
