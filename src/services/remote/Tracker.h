#pragma once

#include "services/remote/analytics/Feature_AD_STATUS.h"
#include "services/remote/analytics/Feature_LEVEL_STATUS.h"
#include "services/remote/analytics/ML_EVENT_TYPE.h"
#include "services/remote/analytics/USER_PROPERTIES.h"

namespace tv {

// What the game calls to report to analytics: each call goes to the one TrackerController, and
// is dropped when there is none.
struct Tracker {
  static void LogEvent(const Analytics::Feature_AD_STATUS& record);
  static void LogEvent(const Analytics::Feature_LEVEL_STATUS& record);
  static void SetUserProperties(const Analytics::USER_PROPERTIES& record);
  static void LogEventML(Analytics::ML_EVENT_TYPE type);
};

}  // namespace tv
