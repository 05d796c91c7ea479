/*
 * Converts the list of notification ids to and from the JSON text in the store. GetInstance parses
 * a fresh copy on each call, so a change lasts only once SaveInstance is called on that copy.
 */
#include "services/notify/NotificationData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"

namespace tv {

namespace {
bool IsId(const nlohmann::json& j) {
  if (!j.is_number_integer()) return false;
  // 2^64 - 1 is no id, not -1.
  if (j.is_number_unsigned() && j.get<uint64_t>() > std::numeric_limits<int32_t>::max())
    return false;
  auto v = j.get<int64_t>();
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

NotificationData NotificationData::GetInstance() {
  return Parse(KeyValueStore::GetString(kStoreKey));
}

NotificationData NotificationData::Parse(const std::string& text) {
  NotificationData data;
  // With exceptions off, malformed text gives a discarded value, which the object test below turns
  // away.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return data;
  auto ids = j.find("notificationID");
  if (ids == j.end() || !ids->is_array()) return data;
  for (const auto& id : *ids) {
    // One bad id also drops the ids already read: [5, 2147483648] gives an empty list, not [5].
    if (!IsId(id)) return {};
    data.notificationID.push_back(id.get<int32_t>());
  }
  return data;
}

void NotificationData::SaveInstance() const {
  KeyValueStore::SetString(kStoreKey, ToJson());
}

std::string NotificationData::ToJson() const {
  return nlohmann::json{{"notificationID", notificationID}}.dump();
}

}  // namespace tv
