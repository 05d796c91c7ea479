#include "platform/notify/NotificationScheduler.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/EventHub.h"
#include "platform/log/Log.h"
#include "platform/store/SqliteStore.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// A scheduler on its own file, with a device clock the test moves by hand.
class NotificationSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvelo-sched-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    events_.Subscribe([this](const nlohmann::json& e) { seen_.push_back(e); });
    log_.AddReceiver([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / "notifications.sqlite"; }

  std::unique_ptr<NotificationScheduler> Open() {
    return std::make_unique<NotificationScheduler>(file(), events_, log_, [this] { return now_; });
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& e : seen_)
      if (e["action"] == "show") out.push_back(e["call_back"]);
    return out;
  }

  fs::path dir_;
  EventHub events_;
  Log log_;
  std::vector<nlohmann::json> seen_;
  std::vector<std::string> lines_;
  system_clock::time_point now_ = sys_days(2026y / December / 22) + hours(6);
};

TEST_F(NotificationSchedulerTest, ReportsEachCallAsItsEvent) {
  auto scheduler = Open();
  scheduler->Schedule({42, "Tarvelo", "Come back", 90, "d2", true});
  scheduler->Cancel(42);
  scheduler->ClearDisplayed();
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0], (nlohmann::json{{"event", "notification"},
                                      {"action", "schedule"},
                                      {"id", 42},
                                      {"title", "Tarvelo"},
                                      {"message", "Come back"},
                                      {"delay", 90},
                                      {"call_back", "d2"},
                                      {"special", true}}));
  EXPECT_EQ(seen_[1],
            (nlohmann::json{{"event", "notification"}, {"action", "cancel"}, {"id", 42}}));
  EXPECT_EQ(seen_[2], (nlohmann::json{{"event", "notification"}, {"action", "clear_all"}}));
}

TEST_F(NotificationSchedulerTest, ShowsWhatFallsDueOnceSoonestFirst) {
  auto scheduler = Open();
  std::vector<std::string> presented;
  scheduler->SetPresenter([&](const LocalNotification& n) { presented.push_back(n.message); });
  scheduler->Schedule({1, "Tarvelo", "later", 120, "b", true});
  scheduler->Schedule({2, "Tarvelo", "sooner", 60, "a", false});
  scheduler->Schedule({3, "Tarvelo", "tomorrow", 86400, "c", true});

  now_ += seconds(59);
  scheduler->Tick();
  EXPECT_TRUE(Shown().empty());

  now_ += seconds(61);
  scheduler->Tick();
  scheduler->Tick();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(presented, (std::vector<std::string>{"sooner", "later"}));
  EXPECT_NE(std::find(lines_.begin(), lines_.end(), "notification: Tarvelo: sooner"), lines_.end());
  ASSERT_EQ(scheduler->scheduled().size(), 1u);
  EXPECT_EQ(scheduler->scheduled()[0].notification.id, 3);
}

TEST_F(NotificationSchedulerTest, WhatIsScheduledOutlivesTheRunAndCancelsForGood) {
  {
    auto scheduler = Open();
    scheduler->Schedule({5, "Tarvelo", "five", 300, "d5", true});
    scheduler->Schedule({7, "Tarvelo", "seven", 700, "d7", true});
    scheduler->Schedule({7, "Tarvelo", "seven again", 800, "d7", true});
    scheduler->Cancel(5);
  }
  now_ += seconds(100);
  auto reopened = Open();
  auto pending = reopened->scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.message, "seven again");
  EXPECT_EQ(pending[0].due, now_ - seconds(100) + seconds(800));
  now_ += seconds(700);
  reopened->Tick();
  EXPECT_EQ(Shown(), std::vector<std::string>{"d7"});
  EXPECT_TRUE(Open()->scheduled().empty());
}

TEST_F(NotificationSchedulerTest, AnUnreadableRecordIsDroppedWithALogLine) {
  {
    auto store = SqliteStore::Open(file(), [](const std::string&) {});
    store->SetString("9", "{broken");
    store->SetInt("10", 3);
    store->SetString(
        "x", R"({"title":"","message":"","delay":1,"call_back":"","special":true,"due_ms":0})");
  }
  auto scheduler = Open();
  EXPECT_TRUE(scheduler->scheduled().empty());
  EXPECT_EQ(lines_.size(), 3u);
  EXPECT_TRUE(SqliteStore::Open(file(), [](const std::string&) {})->All().empty());
}

// Stored due times far outside what a time point holds saturate instead of overflowing: the far
// future never falls due, the far past is due at once; a due time that is no whole number is
// no record of ours.
TEST_F(NotificationSchedulerTest, FarDueTimesSaturate) {
  auto record = [](const char* due) {
    return std::string(R"({"title":"T","message":"M","delay":1,"call_back":"c","special":false,)") +
           "\"due_ms\":" + due + "}";
  };
  {
    auto store = SqliteStore::Open(file(), [](const std::string&) {});
    store->SetString("1", record("9000000000000000000"));
    store->SetString("2", record("-9000000000000000000"));
    store->SetString("3", record("9e18"));
    store->SetString("4", record("18446744073709551615"));
  }
  auto scheduler = Open();
  auto scheduled = scheduler->scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].due, system_clock::time_point::min());
  EXPECT_EQ(scheduled[1].due, system_clock::time_point::max());
  EXPECT_EQ(lines_.size(), 2u) << "the float and the too-large due times are dropped";
  scheduler->Tick();
  EXPECT_EQ(Shown().size(), 1u);
  now_ += hours(24 * 365 * 100);
  scheduler->Tick();
  EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
}  // namespace tv
