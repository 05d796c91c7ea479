#pragma once

#include <string>

namespace tv::Analytics {

enum class USER_PROPERTIES_TYPE { unlock_level = 0, time_play = 1 };

// A user property: which one, and its new value as text.
struct USER_PROPERTIES {
  USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
  std::string value;

  std::string name() const;  // the member's name: "unlock_level" or "time_play"
};

}  // namespace tv::Analytics
