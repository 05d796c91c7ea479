/*
 * Gives each ML event type the name it is logged under, from a table indexed by the enumerator's
 * value.
 */
#include "services/remote/analytics/ML_EVENT_TYPE.h"

#include <array>

namespace tv::Analytics {

// The returned view stays valid after the local table is gone, because it points at a string
// literal.
std::string_view Name(ML_EVENT_TYPE type) {
  // The order has to match the enumerators: value 0 gives "fs5_force_ad_success_4_s1", value 4
  // "fs_total_session_1" and value 19 "fs_level_up_6". A name inserted in the middle shifts every
  // later one. The size is written out, so a new type needs it raised together with its name.
  constexpr std::array<std::string_view, 20> kNames{"fs5_force_ad_success_4_s1",
                                                    "fs4_level_up_5_s1",
                                                    "fs3_force_ad_success_4",
                                                    "fs5_level_up_5",
                                                    "fs_total_session_1",
                                                    "fs_total_session_2",
                                                    "fs_total_session_3",
                                                    "fs_total_session_4",
                                                    "fs_total_session_5",
                                                    "fs_force_ad_success_3",
                                                    "fs_force_ad_success_5",
                                                    "fs_force_ad_success_6",
                                                    "fs_force_ad_success_7",
                                                    "fs_reward_ad_success_3",
                                                    "fs_reward_ad_success_4",
                                                    "fs_reward_ad_success_5",
                                                    "fs_level_up_2",
                                                    "fs_level_up_3",
                                                    "fs_level_up_4",
                                                    "fs_level_up_6"};
  // A value past the table throws std::out_of_range instead of reading beyond it.
  return kNames.at(static_cast<size_t>(type));
}

}  // namespace tv::Analytics
