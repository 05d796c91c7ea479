#pragma once

#include "platform/ads/AdTypes.h"

namespace tv {

// The ad manager's lifetime counters in the store (launches, interstitials closed, rewards
// granted, revenue) and the milestone events each new count sends.
struct AdCounters {
  // An interstitial closed after being shown: "CPA_COUNT_FULLADS" + 1, its "Event_CPA_" events
  // (by launch count and login day) and its fs_force_ad_success milestone.
  static void CountFullAdClosed();
  // A reward was handed over: "CPA_COUNT_REWARD" + 1 and its fs_reward_ad_success milestone.
  static void CountReward();
  // This launch lasted 10 s: "CPA_COUNT_SESSION" + 1 and its fs_total_session milestone.
  static void CountSession();
  // Adds the impression's revenue to "Total_Revenue" and reports it.
  static void CountRevenue(const AdImpression& impression);
};

}  // namespace tv
