#pragma once

#include <optional>
#include <string>

#include "services/remote/analytics/RecordField.h"

namespace tv::Analytics {

// The "level_status" event: a stunt level started or finished.
struct Feature_LEVEL_STATUS {
  enum class EVENT_NAME { level_status };
  enum class ACTION_NAME { NONE, _start, _finish };
  enum class USE_HELP { NONE, _yes, _no };

  EVENT_NAME eventName = EVENT_NAME::level_status;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  USE_HELP use_help = USE_HELP::NONE;
  std::optional<std::string> level;  // the level number as text

  RecordFields Fields() const;  // in declaration order
};

}  // namespace tv::Analytics
