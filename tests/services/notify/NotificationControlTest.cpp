/*
 * Starts the game repeatedly on one save folder at chosen local times and checks which
 * notifications it schedules, cancels and reports. Launch builds an engine and records its events
 * as JSON; Schedule, Ids and TapReports read that record. The folder outlives each engine, so the
 * id list saved by one launch is what the next one cancels. Taps on a notification are imitated by
 * putting a `call_back` extra into the device's intent, before the launch or while the app is
 * paused.
 */
#include "services/notify/NotificationControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/notify/NotificationScheduler.h"
#include "platform/store/TempDir.h"
#include "services/notify/NotificationData.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr const char* kMorning =
    "Morning, The super cars are ready, come and conquer the track !!!";
constexpr const char* kRacer = "Are you a racer? Get in the car and try it out!";
constexpr const char* kRiders = "Super riders are waiting for you!";
constexpr const char* kTracks = "Get in the car and experience the best racing tracks!";

struct Scheduled {
  std::string callBack;
  int delay;
  std::string message;
  // Lets whole schedules be compared as vectors; the stream operator below makes a mismatch
  // readable in the test output.
  bool operator==(const Scheduled&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Scheduled& s) {
  return os << s.callBack << " +" << s.delay << "s \"" << s.message << '"';
}

// Launches of the game on one device: each launch is a fresh engine on the same save folder,
// with the splash's notification object, at a local time of day on 2026-12-22 (UTC+1).
class NotificationLaunch : public ::testing::Test {
 protected:
  // The game goes before its save folder.
  void TearDown() override { engine_.reset(); }

  void Launch(int hour, int minute, uint64_t seed = 1, std::string callBack = {}) {
    // The old engine must be gone before another opens the same folder. The events are cleared
    // after that, so whatever it sent while closing does not count for the new launch.
    engine_.reset();
    events_.clear();
    EngineConfig config;
    config.saveDir = saveDir_;
    config.dataRoot = TARVELO_SOURCE_DATA_DIR;
    config.seed = seed;
    config.device.utcOffsetMinutes = 60;
    // The clock base is UTC: 7:30 local with an offset of 60 minutes becomes 6:30.
    config.device.clockBase = sys_days(2026y / December / 22) + hours(hour) + minutes(minute) -
                              minutes(config.device.utcOffsetMinutes);
    if (!callBack.empty()) config.device.intentExtras["call_back"] = callBack;
    // The subscription is handed over in the config, as the engine does not exist yet and events
    // from its start are wanted too.
    config.observe = [this](EventHub& hub, Log&) {
      hub.Subscribe([this](const std::string& event) {
        const nlohmann::json e = nlohmann::json::parse(event);
        events_.push_back(e);
      });
    };
    engine_ = std::make_unique<Engine>(std::move(config));
    GameObject::Create("NotificationControl")->AddComponent<NotificationControl>();
    engine_->Settle();
  }

  std::vector<nlohmann::json> Notifications(const std::string& action) const {
    std::vector<nlohmann::json> found;
    for (const auto& e : events_)
      if (e["event"] == "notification" && e["action"] == action) found.push_back(e);
    return found;
  }

  std::vector<Scheduled> Schedule() const {
    std::vector<Scheduled> out;
    // The title and the special flag are the same for every notification, so they are checked here
    // and left out of Scheduled.
    for (const auto& e : Notifications("schedule")) {
      EXPECT_EQ(e["title"], "Tarvelo");
      EXPECT_EQ(e["special"], true);
      out.push_back({e["call_back"], e["delay"], e["message"]});
    }
    return out;
  }

  std::vector<int32_t> Ids(const std::string& action) const {
    std::vector<int32_t> ids;
    for (const auto& e : Notifications(action)) ids.push_back(e["id"]);
    return ids;
  }

  int TapReports(const std::string& value) const {
    int n = 0;
    for (const auto& e : events_)
      n += e["event"] == "analytics" && e["name"] == "push_notification" &&
           e["params"] == nlohmann::json{{"action_name", "notification_enter"}, {"value", value}};
    return n;
  }

  // saveDir_ is initialised from temp_, so temp_ has to be declared first.
  TempDir temp_;
  fs::path saveDir_ = temp_.path();
  std::unique_ptr<Engine> engine_;
  // Declared after engine_ and so destroyed before it; the reset in TearDown keeps the engine's
  // subscriber from writing into a vector that is gone.
  std::vector<nlohmann::json> events_;
};

TEST_F(NotificationLaunch, EachLaunchSchedulesTheRestOfTodayAndTheWeek) {
  struct Case {
    int hour, minute;
    std::vector<Scheduled> expected;
  };
  // Delays are seconds from the launch. From 7:30, 16228 is 12:00:28 and 45000 is 20:00 today;
  // 88200, 102599 and 131400 are 8:00, 11:59:59 and 20:00 tomorrow, and d2 to d7 come at 8:00 on
  // their day. The rows sit at the edges of the day: 8:59 still gets both of today's entries,
  // 14:59 only the evening one, with another text, and 15:00 none.
  const std::vector<Case> cases = {
      {7,
       30,
       {{"d1", 16228, kMorning},
        {"d1-1", 45000, kRacer},
        {"d1", 88200, kMorning},
        {"d1-1", 102599, kRacer},
        {"d1-2", 131400, kRiders},
        {"d2", 174600, kTracks},
        {"d3", 261000, kRacer},
        {"d5", 433800, kTracks},
        {"d7", 606600, kRiders}}},
      {8,
       59,
       {{"d1", 10888, kMorning},
        {"d1-1", 39660, kRacer},
        {"d1", 82860, kMorning},
        {"d1-1", 97259, kRacer},
        {"d1-2", 126060, kRiders},
        {"d2", 169260, kTracks},
        {"d3", 255660, kRacer},
        {"d5", 428460, kTracks},
        {"d7", 601260, kRiders}}},
      {14,
       59,
       {{"d1-1", 18060, kRiders},
        {"d1", 61260, kMorning},
        {"d1-1", 75659, kRacer},
        {"d1-2", 104460, kRiders},
        {"d2", 147660, kTracks},
        {"d3", 234060, kRacer},
        {"d5", 406860, kTracks},
        {"d7", 579660, kRiders}}},
      {15,
       0,
       {{"d1", 61200, kMorning},
        {"d1-1", 75599, kRacer},
        {"d1-2", 104400, kRiders},
        {"d2", 147600, kTracks},
        {"d3", 234000, kRacer},
        {"d5", 406800, kTracks},
        {"d7", 579600, kRiders}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    Launch(c.hour, c.minute);
    EXPECT_EQ(Schedule(), c.expected);
    // The saved list has to hold the ids in the order they were scheduled, or the next launch
    // could not cancel them all.
    EXPECT_EQ(NotificationData::GetInstance().notificationID, Ids("schedule"));
  }
}

TEST_F(NotificationLaunch, SecondLaunchCancelsEveryIdOfTheFirstBeforeScheduling) {
  Launch(7, 30, 1);
  std::vector<int32_t> first = Ids("schedule");
  ASSERT_EQ(first.size(), 9u);
  // The folder is new, so there is nothing to cancel yet.
  EXPECT_TRUE(Ids("cancel").empty());

  Launch(10, 0, 2);
  EXPECT_EQ(Ids("cancel"), first);
  // Starting at the end of the list lets std::min find the earliest schedule event; if there were
  // none, the value would stay at the size.
  size_t lastCancel = 0, firstSchedule = events_.size();
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i]["event"] != "notification") continue;
    if (events_[i]["action"] == "cancel") lastCancel = i;
    if (events_[i]["action"] == "schedule") firstSchedule = std::min(firstSchedule, i);
  }
  EXPECT_LT(lastCancel, firstSchedule);

  std::vector<int32_t> second = Ids("schedule");
  // One less than at 7:30, because at 10:00 only the evening entry is left for today.
  EXPECT_EQ(second.size(), 8u);
  EXPECT_EQ(NotificationData::GetInstance().notificationID, second);
  std::vector<int32_t> pending;
  for (const auto& p : engine_->notifications().scheduled()) pending.push_back(p.notification.id);
  // The scheduler's own order does not matter here, so both lists are sorted. Equality also shows
  // that none of the first launch's notifications is still pending.
  std::sort(pending.begin(), pending.end());
  std::sort(second.begin(), second.end());
  EXPECT_EQ(pending, second);
}

TEST_F(NotificationLaunch, OpeningFromANotificationIsReportedOnce) {
  Launch(9, 0, 1, "d3");
  EXPECT_EQ(TapReports("d3"), 1);

  // Coming back without a new tap must not report d3 again: the extra was consumed at launch.
  engine_->SetApplicationPaused(true);
  engine_->SetApplicationPaused(false);
  EXPECT_EQ(TapReports("d3"), 1);

  engine_->SetApplicationPaused(true);
  // A tap while the app is in the background: the extra is there before the app resumes, and the
  // resume reports and removes it.
  engine_->device().intentExtras["call_back"] = "d5";
  engine_->SetApplicationPaused(false);
  EXPECT_EQ(TapReports("d5"), 1);
  EXPECT_TRUE(engine_->device().intentExtras.empty());
}

TEST_F(NotificationLaunch, AnEmptyCallbackIsConsumedWithoutAReport) {
  Launch(9, 0);
  // Set directly, since Launch leaves the key out when its callBack is empty.
  engine_->device().intentExtras["call_back"] = "";
  engine_->SetApplicationPaused(true);
  engine_->SetApplicationPaused(false);
  EXPECT_TRUE(engine_->device().intentExtras.empty());
  EXPECT_EQ(TapReports(""), 0);
}

TEST_F(NotificationLaunch, GetInstanceCreatesItsOwnObjectOnce) {
  Launch(16, 0);
  NotificationControl* created = NotificationControl::GetInstance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject().name, "NotificationControl");
  EXPECT_EQ(created->gameObject().scene(), GameObject::kDontDestroyScene);
  // A second call hands back the same component, and the object lives in the scene that survives
  // scene loads.
  EXPECT_EQ(NotificationControl::GetInstance(), created);
}

}  // namespace
}  // namespace tv
