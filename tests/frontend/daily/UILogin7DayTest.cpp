/*
 * Checks when opening the login reward counts as a new day. The fixture fixes the clock and the
 * UTC offset, writes a stored state, runs CheckClaimedLogin and reads the stored values back. True
 * means that today's reward is already claimed; on a new day the check returns false, raises the
 * count, clears the claim and stores the present time. Log lines are collected to tell a readable
 * date from a broken one.
 */
#include "frontend/daily/UILogin7Day.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using namespace std::chrono;

// Half past midnight on 22 December at UTC+1: still the 21st in UTC.
constexpr const char* kNow = "2026-12-22T00:30:00";

class LoginDayChange : public ::testing::Test {
 protected:
  LoginDayChange() {
    DeviceState& device = Device::state();
    device.utcOffsetMinutes = 60;
    // The base is in UTC: 00:30 on the 22nd less 60 minutes is 23:30 on the 21st, and the offset
    // brings local time back to kNow.
    device.clockBase = sys_days(2026y / December / 22) + minutes(30) - minutes(60);
    // Counting from the present moment lets the clock start exactly at kNow.
    device.clockSetAt = ctx_.engine().clock().realtimeSinceStartup;
    ctx_.engine().log().AddReceiver([this](const std::string& line) { log_.push_back(line); });
  }

  // Day 3 claimed at `stored`; then the check of a new opening.
  bool OpenAfterClaimAt(const std::string& stored) {
    // All three keys are written anew, so no case depends on what the one before it left behind.
    KeyValueStore::SetInt(UILogin7Day::LOGIN7DAY_COUNT, 3);
    KeyValueStore::SetInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
    KeyValueStore::SetString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, stored);
    return UILogin7Day::CheckClaimedLogin();
  }

  void ExpectNewDay(const std::string& stored) {
    EXPECT_EQ(KeyValueStore::GetInt(UILogin7Day::LOGIN7DAY_COUNT, 0), 4) << stored;
    EXPECT_EQ(KeyValueStore::GetInt(UILogin7Day::LOGIN7DAY_CLAIMED, -1), 0) << stored;
    EXPECT_EQ(KeyValueStore::GetString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, ""), kNow) << stored;
  }

  test::SceneTestContext ctx_;
  std::vector<std::string> log_;
};

TEST_F(LoginDayChange, TheLocalCalendarDateDecides) {
  EXPECT_TRUE(OpenAfterClaimAt("2026-12-22T00:05:00"));
  EXPECT_EQ(KeyValueStore::GetInt(UILogin7Day::LOGIN7DAY_COUNT, 0), 3);
  // The first date is only half an hour back but on the day before. The others share the day of
  // the month, or day and month, so the whole date has to be compared. In UTC the first would
  // wrongly count as today.
  for (const char* stored : {"2026-12-21T23:59:59", "2026-11-22T00:30:00", "2025-12-22T00:30:00"}) {
    EXPECT_FALSE(OpenAfterClaimAt(stored)) << stored;
    ExpectNewDay(stored);
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(LoginDayChange, TheWrittenDateReadsBackAsToday) {
  // Nothing is stored yet, so this check counts a new day and writes the date. The second check
  // can return true only if that text reads back as today.
  EXPECT_FALSE(UILogin7Day::CheckClaimedLogin());
  EXPECT_EQ(KeyValueStore::GetString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, ""), kNow);
  KeyValueStore::SetInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
  EXPECT_TRUE(UILogin7Day::CheckClaimedLogin());
}

TEST_F(LoginDayChange, AnUnreadableDateIsANewDayAndSaysSo) {
  // Several of these name today, yet a space for the T, a trailing Z or hour 24 makes them
  // unreadable. 30 February has the right form but does not exist.
  for (const char* stored : {"", "22/12/2026 00:30", "2026-12-22 00:30:00", "2026-02-30T10:00:00",
                             "2026-12-22T24:00:00", "2026-12-22T00:30:00Z", "Tuesday"}) {
    // Cleared so that the count below covers this case alone.
    log_.clear();
    EXPECT_FALSE(OpenAfterClaimAt(stored)) << stored;
    ExpectNewDay(stored);
    ASSERT_EQ(log_.size(), 1u) << stored;
    EXPECT_EQ(log_[0],
              "last_day_play \"" + std::string(stored) + "\" is not a date; counting a new day");
  }
}

}  // namespace
}  // namespace tv
