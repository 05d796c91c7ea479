#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// A developers' button target: asks the ad service for a rewarded video with no reward and no
// placement name, to try the ad flow on a device.
class Testtt : public Behaviour {
 public:
  void ShowReward();
  void ShowAds() {}
};

}  // namespace tv
