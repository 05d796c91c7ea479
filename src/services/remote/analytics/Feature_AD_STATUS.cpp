/*
 * Turns an ad record into name and text pairs, looking each enum's text up by its numeric value.
 * The event name comes first because the tracker names the event after the first field.
 */
#include "services/remote/analytics/Feature_AD_STATUS.h"

#include <array>

namespace tv::Analytics {

namespace {
// These tables follow the enumerators' order in the header; a new enumerator needs its text at the
// same position.
constexpr std::array kActions{"NONE", "_ads_reward", "_force_ads", "_"};
constexpr std::array kResults{"NONE", "_fail", "_succeed"};
constexpr std::array kInternet{"NONE", "_yes", "_no"};
}  // namespace

RecordFields Feature_AD_STATUS::Fields() const {
  return {{"eventName", "ad_status"},
          {"action_name", kActions.at(static_cast<size_t>(action_name))},
          {"status_Ad_position", status_Ad_position},
          {"status_result", kResults.at(static_cast<size_t>(status_result))},
          {"status_internet", kInternet.at(static_cast<size_t>(status_internet))}};
}

}  // namespace tv::Analytics
