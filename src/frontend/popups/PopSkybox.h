#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// The sky popup of the menu: skies 0 and 1 are always there; every later sky is unlocked for
// good by a rewarded video, and then joins the random choice of the next scene that starts.
class PopSkybox : public Behaviour {
 public:
  static inline Ref<PopSkybox> instance;

  // Indexed by sky number; entries 0 and 1 are unused.
  std::vector<Ref<GameObject>> btnAds;    // the watch-ad button of each sky
  std::vector<Ref<GameObject>> imgClaim;  // the marks an unlocked sky shows
  std::vector<Ref<GameObject>> imgSkyboxClaim;

  void Awake() override;

  // Called as the popup opens.
  void CallStart();
  // Asks for a rewarded video that unlocks sky `number` (2 to the number of skies - 1).
  void WatchAdsGetSkybox(int number);

 private:
  void CheckBtn();
  void WatchAdsGetSkyboxSuccess(int number);
};

}  // namespace tv
