/*
 * Forwards ad requests to the AdsManager instance if there is one; otherwise an interstitial's
 * continuation still runs, so the caller's flow goes on, and a reward callback is dropped.
 */
#include "services/ads/AdRequest.h"

#include "services/ads/AdsManager.h"

namespace tv {

void AdRequest::Interstitial(const std::string& placement, std::function<void()> next,
                             bool ignoreInterval) {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(std::move(next), placement, ignoreInterval);
  else if (next)
    next();
}

void AdRequest::Rewarded(const std::string& placement, std::function<void()> reward) {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardVideo(std::move(reward), placement);
}

}  // namespace tv
