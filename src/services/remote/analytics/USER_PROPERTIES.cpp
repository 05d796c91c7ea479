/*
 * Looks up a user property's analytics name by enumerator value: 1 gives "time_play".
 */
#include "services/remote/analytics/USER_PROPERTIES.h"

#include <array>

namespace tv::Analytics {

std::string USER_PROPERTIES::name() const {
  constexpr std::array kNames{"unlock_level", "time_play"};
  return kNames.at(static_cast<size_t>(user_properties));
}

}  // namespace tv::Analytics
