#include "platform/services/AnalyticsService.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/app/EventHub.h"
#include "platform/log/Log.h"
#include "platform/net/LoopbackServer.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/store/SetAside.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

// A collector that counts every record it is sent, by id. It can lose its answers: it keeps
// the batch but replies with an error, as a connection dropped after the upload would.
class CountingCollector {
 public:
  std::string url() const { return server_.url(); }
  void LoseAnswers(int n) {
    std::lock_guard lock(mutex_);
    lose_ = n;
  }
  // Waits (boundedly) until `distinct` different records have arrived.
  std::map<std::string, int> WaitFor(size_t distinct) {
    for (int i = 0; i < 2000; ++i) {
      {
        std::lock_guard lock(mutex_);
        if (received_.size() >= distinct) return received_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::vector<nlohmann::json> records() {
    std::lock_guard lock(mutex_);
    return records_;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, int> received_;
  std::vector<nlohmann::json> records_;
  int lose_ = 0;
  LoopbackServer server_{[this](const LoopbackServer::Request& r) {
    std::lock_guard lock(mutex_);
    nlohmann::json batch = nlohmann::json::parse(r.body);
    for (const auto& record : batch["events"])
      if (received_[record["id"]]++ == 0) records_.push_back(record);
    if (lose_ > 0) {
      --lose_;
      return LoopbackServer::Reply{502, "{}", {}};
    }
    return LoopbackServer::Reply{200, "{}", {}};
  }};
};

class Analytics : public ::testing::Test {
 protected:
  std::unique_ptr<AnalyticsService> Service(const std::string& collector) {
    return std::make_unique<AnalyticsService>(events_, log_, dir_ / "analytics.sqlite", collector);
  }
  size_t Waiting() {
    return AnalyticsOutbox::Open(dir_ / "analytics.sqlite", [](const std::string&) {})->Count();
  }

  TempDir dir_;
  EventHub events_;
  Log log_;
};

// Records written by a process that is then killed outright reach the collector with the next
// run, each once.
TEST_F(Analytics, TheOutboxOutlivesAKilledProcess) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto service = Service("");
    service->SetUserId("device-7");
    service->LogEvent("level_status",
                      {{"action_name", std::string("_start")}, {"level", std::string("4")}});
    service->LogEvent("MaxLevelStuntMode", {{"StuntMode", 4LL}});
    service->SetUserProperty("unlock_level", "4");
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(Waiting(), 4u);

  CountingCollector collector;
  auto service = Service(collector.url());
  auto received = collector.WaitFor(4);
  ASSERT_EQ(received.size(), 4u);
  for (auto& [id, times] : received) EXPECT_EQ(times, 1) << id;
  auto records = collector.records();
  EXPECT_EQ(records[0]["type"], "user_id");
  EXPECT_EQ(records[0]["value"], "device-7");
  EXPECT_EQ(records[1]["name"], "level_status");
  EXPECT_EQ(records[1]["params"], nlohmann::json({{"action_name", "_start"}, {"level", "4"}}));
  EXPECT_EQ(records[2]["params"]["StuntMode"], 4);
  EXPECT_EQ(records[3]["type"], "user_property");
  service.reset();
  EXPECT_EQ(Waiting(), 0u);
}

// A batch whose answer was lost is sent again, with the same ids, after a back-off; the
// collector counts it once.
TEST_F(Analytics, ABatchSentAgainKeepsItsIds) {
  CountingCollector collector;
  collector.LoseAnswers(1);
  auto service = Service(collector.url());
  service->LogEvent("Click_QuickNext");
  service->LogEvent("paid_ad_impression", {{"value", 0.25}});
  for (int i = 0; i < 2000 && Waiting() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Waiting(), 0u);
  auto received = collector.WaitFor(2);
  ASSERT_EQ(received.size(), 2u);
  int sends = 0;
  for (auto& [id, times] : received) sends += times;
  EXPECT_GT(sends, 2) << "the first batch was sent again";
}

TEST_F(Analytics, EventsStayInTheOutboxWithoutACollector) {
  std::vector<nlohmann::json> seen;
  events_.Subscribe([&](const std::string& event) {
    const nlohmann::json e = nlohmann::json::parse(event);
    seen.push_back(e);
  });
  {
    auto service = Service("");
    service->LogEvent("fs_level_up_2");
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], nlohmann::json({{"event", "analytics"},
                                     {"name", "fs_level_up_2"},
                                     {"params", nlohmann::json::object()}}));
  EXPECT_EQ(Waiting(), 1u);
}

// Each damaged outbox keeps its own copy; a copy that cannot be read is kept, and said so.
TEST_F(Analytics, ADamagedOutboxIsSetAsideUnderItsOwnNameAndANewOneStarted) {
  std::vector<std::string> lines;
  log_.AddReceiver([&](const std::string& line) { lines.push_back(line); });
  for (int launch = 0; launch < 2; ++launch) {
    std::ofstream(dir_ / "analytics.sqlite") << "not a database at all, just some text";
    auto service = Service("");
    service->LogEvent("Click_QuickNext");
    EXPECT_EQ(service->waitingRecords(), 1u);
  }
  EXPECT_EQ(SetAsideCopies(dir_ / "analytics.sqlite").size(), 2u);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[0].find("moved to"), std::string::npos) << lines[0];
  EXPECT_NE(lines[2].find("cannot be read back; it is kept"), std::string::npos) << lines[2];
}

// What an outbox held when it was set aside (as an older build did with a merely locked one)
// reaches the new one on the next launch, and the copy goes.
TEST_F(Analytics, RecordsOfASetAsideOutboxAreReadBack) {
  Service("")->LogEvent("level_status");
  Service("")->LogEvent("fs_level_up_2");
  std::filesystem::rename(dir_ / "analytics.sqlite", dir_ / "analytics.sqlite.damaged");
  std::filesystem::remove(dir_ / "analytics.sqlite-wal");
  std::filesystem::remove(dir_ / "analytics.sqlite-shm");
  EXPECT_EQ(Waiting(), 2u);
  EXPECT_TRUE(SetAsideCopies(dir_ / "analytics.sqlite").empty());
}

// Another program holds the outbox: nothing is set aside, the records wait in memory, and
// they are in the outbox for the next launch.
TEST_F(Analytics, ALockedOutboxIsNeitherSetAsideNorLosesRecords) {
  Service("")->LogEvent("level_status");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "analytics.sqlite").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  std::vector<std::string> lines;
  log_.AddReceiver([&](const std::string& line) { lines.push_back(line); });
  auto service = Service("");
  service->LogEvent("fs_level_up_2");
  service->SetUserProperty("unlock_level", "3");
  EXPECT_EQ(service->waitingRecords(), 2u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot be opened now"), std::string::npos) << lines[0];
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  service.reset();
  EXPECT_TRUE(SetAsideCopies(dir_ / "analytics.sqlite").empty());
  EXPECT_EQ(Waiting(), 3u);
}

// Without a collector the outbox keeps the newest records up to its cap: the oldest go first,
// and the log says so once.
TEST_F(Analytics, AFullOutboxDropsTheOldestFirstWithOneLogLine) {
  std::vector<std::string> lines;
  log_.AddReceiver([&](const std::string& line) { lines.push_back(line); });
  {
    AnalyticsService service(events_, log_, dir_ / "analytics.sqlite", "", 3);
    for (int i = 1; i <= 6; ++i) service.LogEvent("event_" + std::to_string(i));
    EXPECT_EQ(service.waitingRecords(), 3u);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Analytics outbox full"), std::string::npos) << lines[0];
  auto kept =
      AnalyticsOutbox::Open(dir_ / "analytics.sqlite", [](const std::string&) {})->Oldest(9);
  ASSERT_EQ(kept.size(), 3u);
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(nlohmann::json::parse(kept[i].json)["name"], "event_" + std::to_string(i + 4));
}

}  // namespace
}  // namespace tv
