#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace tv {

// Keeps the ad service from starting on a device without the platform's app store: it sits in
// the splash scene beside the ad service's object and deactivates that object before it starts.
class PlayservicesChecker : public Behaviour {
 public:
  Ref<GameObject> AdsManagerGO;  // the object that carries the ad service
  bool serviceavlbl = false;     // the store app is installed

  void Awake() override;
  void Start() override;
  bool IsAppInstalled(const std::string& bundleID);
};

}  // namespace tv
