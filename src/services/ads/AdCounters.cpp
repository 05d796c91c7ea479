/*
 * Keeps running ad and launch totals in the key-value store and reports each change through
 * CirroEvents. Each method reads the old value, adds to it, writes it back and then sends its
 * event, so the store is already up to date when the event goes out.
 */
#include "services/ads/AdCounters.h"

#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/store/KeyValueStore.h"
#include "services/remote/CirroEvents.h"

namespace tv {

void AdCounters::CountFullAdClosed() {
  // A missing key reads as 0, so the first closed ad is reported as 1.
  int count = KeyValueStore::GetInt(Constant::CPA_COUNT_FULLADS, 0) + 1;
  // A device that has not counted its first launch yet is in its first launch.
  int launches = KeyValueStore::GetInt(Constant::CPA_COUNT_SESSION, 1);
  int day = GameManager::Instance()->countLogin;
  KeyValueStore::SetInt(Constant::CPA_COUNT_FULLADS, count);
  CirroEvents::CpaFullAds(count, launches, day);
  CirroEvents::ForceAdSuccess(count, launches);
}

void AdCounters::CountReward() {
  int count = KeyValueStore::GetInt(Constant::CPA_COUNT_REWARD, 0) + 1;
  KeyValueStore::SetInt(Constant::CPA_COUNT_REWARD, count);
  CirroEvents::RewardAdSuccess(count);
}

void AdCounters::CountSession() {
  int launches = KeyValueStore::GetInt(Constant::CPA_COUNT_SESSION, 0) + 1;
  KeyValueStore::SetInt(Constant::CPA_COUNT_SESSION, launches);
  CirroEvents::TotalSession(launches);
}

void AdCounters::CountRevenue(const AdImpression& impression) {
  float total =
      KeyValueStore::GetFloat(Constant::Total_Revenue, 0) + static_cast<float>(impression.revenue);
  KeyValueStore::SetFloat(Constant::Total_Revenue, total);
  // The event carries this impression's own revenue, not the running total stored above.
  CirroEvents::PaidAdImpression(impression.adUnit, impression.adNetwork, impression.revenue);
}

}  // namespace tv
