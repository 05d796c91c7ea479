/*
 * Requests a rewarded video through the ad service's registered instance, with a callback that
 * does nothing; without an instance the press has no effect.
 */
#include "devtools/Testtt.h"

#include "platform/reflect/Reflect.h"
#include "services/ads/AdsManager.h"

namespace tv {

void Testtt::ShowReward() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardVideo([] {}, "");
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<Testtt>("Testtt").Op("ShowReward", &Testtt::ShowReward).Op("ShowAds", &Testtt::ShowAds);
}  // namespace

}  // namespace tv
