/*
 * Lists a level record's fields as text, event name first, with enum texts looked up by value.
 */
#include "services/remote/analytics/Feature_LEVEL_STATUS.h"

#include <array>

namespace tv::Analytics {

namespace {
// Same order as the header's enumerators, since the value is the index.
constexpr std::array kActions{"NONE", "_start", "_finish"};
constexpr std::array kHelp{"NONE", "_yes", "_no"};
}  // namespace

RecordFields Feature_LEVEL_STATUS::Fields() const {
  return {{"eventName", "level_status"},
          {"action_name", kActions.at(static_cast<size_t>(action_name))},
          {"use_help", kHelp.at(static_cast<size_t>(use_help))},
          {"level", level}};
}

}  // namespace tv::Analytics
