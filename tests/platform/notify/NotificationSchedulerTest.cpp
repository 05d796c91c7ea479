#include "platform/notify/NotificationScheduler.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/EventHub.h"
#include "platform/log/Log.h"
#include "platform/notify/CommandRunner.h"
#include "platform/notify/DesktopReminders.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// A scheduler on its own file, with a device clock the test moves by hand.
class NotificationSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events_.Subscribe([this](const std::string& event) {
      const nlohmann::json e = nlohmann::json::parse(event);
      seen_.push_back(e);
    });
    log_.AddReceiver([this](const std::string& line) { lines_.push_back(line); });
  }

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

  TempDir temp_;
  fs::path dir_ = temp_.path();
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

// Stands in for the programs the desktop reminders run: records each command line and answers
// with the exit status it is told (CI has neither a session bus nor a user service manager).
class FakeRunner : public CommandRunner {
 public:
  std::vector<std::vector<std::string>>* calls;
  int status = 0;
  int Run(const std::vector<std::string>& argv) override {
    calls->push_back(argv);
    return status;
  }
  bool Start(const std::vector<std::string>& argv) override {
    calls->push_back(argv);
    return true;
  }
};

class DesktopReminderTest : public NotificationSchedulerTest {
 protected:
  // A scheduler handing reminders to a desktop whose notification service runs or not.
  std::unique_ptr<NotificationScheduler> OpenOnDesktop(bool service, int status = 0) {
    auto runner = std::make_unique<FakeRunner>();
    runner->calls = &calls_;
    runner->status = status;
    runner_ = runner.get();
    auto scheduler = Open();
    scheduler->UseDesktop(std::make_unique<DesktopReminders>(std::move(runner), "/opt/tarvelo",
                                                             [service] { return service; }));
    return scheduler;
  }
  // The commands run since the last look, as one line each.
  std::vector<std::string> Commands() {
    std::vector<std::string> lines;
    for (const auto& argv : calls_) {
      std::string line;
      for (const auto& a : argv) line += (line.empty() ? "" : "|") + a;
      lines.push_back(line);
    }
    calls_.clear();
    return lines;
  }

  std::vector<std::vector<std::string>> calls_;
  FakeRunner* runner_ = nullptr;
};

// With a notification service and a user service manager, each reminder becomes a timer of the
// user's service manager that runs the game's reminder, whose tap starts the game with its
// callback text; the arguments go as a list, so a message is one argument whatever it holds.
TEST_F(DesktopReminderTest, RemindersBecomeTimersOfTheUsersServiceManager) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("XDG_RUNTIME_DIR");
  std::vector<std::string> presented;
  auto scheduler = OpenOnDesktop(true);
  scheduler->SetPresenter([&](const LocalNotification& n) { presented.push_back(n.message); });
  EXPECT_EQ(Commands(), std::vector<std::string>{"systemctl|--user|show-environment"});
  scheduler->Schedule({42, "Tarvelo", "Ready? \"Go\"; $HOME `x`", 3600, "d2", true});
  EXPECT_EQ(Commands(),
            std::vector<std::string>{
                "systemd-run|--user|--quiet|--collect|--unit=tarvelo-reminder-42|"
                "--on-active=3600s|--timer-property=AccuracySec=1s|--|/opt/tarvelo|--remind|"
                "--title|Tarvelo|--message|Ready? \"Go\"; $HOME `x`|--call-back|d2"});
  // Replacing it stops the old timer first; the desktop shows it when due, the game does not.
  scheduler->Schedule({42, "Tarvelo", "again", 10, "d3", true});
  EXPECT_EQ(Commands()[0], "systemctl|--user|stop|tarvelo-reminder-42.timer");
  now_ += seconds(20);
  scheduler->Tick();
  EXPECT_TRUE(presented.empty());
  EXPECT_TRUE(scheduler->scheduled().empty());

  scheduler->Schedule({7, "Tarvelo", "seven", 700, "d7", true});
  Commands();
  scheduler->Cancel(7);
  scheduler->ClearDisplayed();
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{"systemctl|--user|stop|tarvelo-reminder-7.timer",
                                      "systemctl|--user|stop|tarvelo-reminder-*.service"}));
  EXPECT_TRUE(lines_.empty());
}

// A reminder scheduled on the desktop by an earlier run is cancelled there by a later one.
TEST_F(DesktopReminderTest, ALaterRunCancelsWhatAnEarlierOneScheduled) {
  OpenOnDesktop(true)->Schedule({5, "Tarvelo", "five", 300, "d5", true});
  auto later = OpenOnDesktop(true);
  Commands();
  later->Cancel(5);
  EXPECT_EQ(Commands(), std::vector<std::string>{"systemctl|--user|stop|tarvelo-reminder-5.timer"});
}

// Without a notification service, without a user service manager, or when a timer is refused,
// reminders show in the game as before, with one log line.
TEST_F(DesktopReminderTest, WithoutTheDesktopRemindersShowInTheGame) {
  struct Case {
    bool service;
    int status;
    const char* line;
  };
  for (const Case& c :
       {Case{false, 0,
             "reminders show in the game only: no notification service on the session bus"},
        Case{true, 1, "reminders show in the game only: no systemd user manager"}}) {
    lines_.clear();
    std::vector<std::string> presented;
    auto scheduler = OpenOnDesktop(c.service, c.status);
    scheduler->SetPresenter([&](const LocalNotification& n) { presented.push_back(n.message); });
    Commands();
    scheduler->Schedule({3, "Tarvelo", "three", 60, "d3", true});
    scheduler->Cancel(3);
    scheduler->Schedule({4, "Tarvelo", "four", 60, "d4", true});
    EXPECT_TRUE(Commands().empty()) << c.line;
    now_ += seconds(61);
    scheduler->Tick();
    EXPECT_EQ(presented, std::vector<std::string>{"four"}) << c.line;
    EXPECT_EQ(lines_.front(), c.line);
    EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                            [](const std::string& l) { return l.starts_with("reminders"); }),
              1);
  }

  lines_.clear();
  std::vector<std::string> presented;
  auto scheduler = OpenOnDesktop(true);
  scheduler->SetPresenter([&](const LocalNotification& n) { presented.push_back(n.message); });
  runner_->status = 1;
  scheduler->Schedule({6, "Tarvelo", "six", 60, "d6", true});
  now_ += seconds(61);
  scheduler->Tick();
  EXPECT_EQ(presented, std::vector<std::string>{"six"});
  EXPECT_EQ(lines_.front(), "reminder 6 refused by the desktop: shown in the game only");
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
