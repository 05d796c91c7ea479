#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// The ids of the local notifications the game scheduled and has not cancelled yet, kept in the
// store as {"notificationID":[...]}.
class NotificationData {
 public:
  static inline const std::string kStoreKey = "notification_data";

  std::vector<int32_t> notificationID;

  // The stored list. A missing or empty text, or one that is not that JSON object, reads as an
  // empty list.
  static NotificationData GetInstance();
  static NotificationData Parse(const std::string& text);
  void SaveInstance() const;
  std::string ToJson() const;
};

}  // namespace tv
