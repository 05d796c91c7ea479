/*
 * Checks that the list of notification ids survives a round trip through the key-value store as
 * JSON, and that a missing or malformed entry reads as an empty list instead of raising an error.
 */
#include "services/notify/NotificationData.h"

#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(NotificationData, SavesAndReadsBackTheIdList) {
  test::SceneTestContext ctx;
  NotificationData data;
  data.notificationID = {7, -3, 2147483646};
  data.SaveInstance();
  EXPECT_EQ(KeyValueStore::GetString("notification_data"),
            R"({"notificationID":[7,-3,2147483646]})");
  EXPECT_EQ(NotificationData::GetInstance().notificationID, data.notificationID);
}

TEST(NotificationData, AnythingButTheStoredObjectReadsAsAnEmptyList) {
  test::SceneTestContext ctx;
  EXPECT_TRUE(NotificationData::GetInstance().notificationID.empty());
  // One bad element voids the whole list: [1,2.5] does not keep the 1, and 4294967296 is 2^32, too
  // large for a 32-bit id.
  for (const char* text :
       {"", "not json", "[1,2]", R"({"notificationID":"1"})", R"({"notificationID":[1,2.5]})",
        R"({"notificationID":[4294967296]})", R"({"notificationID":[1,2)", "{}"}) {
    SCOPED_TRACE(text);
    KeyValueStore::SetString("notification_data", text);
    EXPECT_TRUE(NotificationData::GetInstance().notificationID.empty());
  }
}

}  // namespace
}  // namespace tv
