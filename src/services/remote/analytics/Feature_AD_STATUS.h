#pragma once

#include <optional>
#include <string>

#include "services/remote/analytics/RecordField.h"

namespace tv::Analytics {

// The "ad_status" event: how an ad request or show ended, where, and whether the device was
// online.
struct Feature_AD_STATUS {
  enum class EVENT_NAME { ad_status };
  enum class ACTION_NAME { NONE, _ads_reward, _force_ads, _ };
  enum class STATUS_RESULT { NONE, _fail, _succeed };
  enum class STATUS_INTERNET { NONE, _yes, _no };

  EVENT_NAME eventName = EVENT_NAME::ad_status;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  std::optional<std::string> status_Ad_position;  // the placement name
  STATUS_RESULT status_result = STATUS_RESULT::NONE;
  STATUS_INTERNET status_internet = STATUS_INTERNET::NONE;

  RecordFields Fields() const;  // in declaration order
};

}  // namespace tv::Analytics
