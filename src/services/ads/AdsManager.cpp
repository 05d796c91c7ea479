#include "services/ads/AdsManager.h"

namespace tv {

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string&, bool) {
  if (actionDone) actionDone();
}

void AdsManager::ShowRewardVideo(std::function<void()>, const std::string&) {}

}  // namespace tv
