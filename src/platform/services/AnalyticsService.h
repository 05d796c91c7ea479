#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/AnalyticsOutbox.h"

namespace tv {

class EventHub;
class Log;
class AnalyticsUploader;

// The analytics platform: events with parameters, user properties and the user identifier.
// Every call is reported on the event hub as it is handed over, then kept in the outbox and
// uploaded to the collector when one is configured (see AnalyticsUploader for the protocol).
// Each record the collector receives is {"id", "time" (UTC, ISO 8601), "type": "event" with
// "name" and "params", "user_property" with "name" and "value", or "user_id" with "value"}.
class AnalyticsService {
 public:
  using ParamValue = std::variant<std::string, long long, double>;
  struct Param {
    std::string name;
    ParamValue value;
  };

  // Records kept at most while no collector takes them (about 5 MB): beyond it the oldest go.
  static constexpr size_t kOutboxCap = 20000;

  // `collectorUrl` empty or not http(s): records wait in the outbox for a later run that has one,
  // up to `outboxCap` of them.
  AnalyticsService(EventHub& events, Log& log, const std::filesystem::path& outboxFile,
                   const std::string& collectorUrl, size_t outboxCap = kOutboxCap);
  virtual ~AnalyticsService();

  virtual void LogEvent(const std::string& name, const std::vector<Param>& params = {});
  virtual void SetUserProperty(const std::string& name, const std::string& value);
  virtual void SetUserId(const std::string& id);
  // Records kept but not yet accepted by a collector.
  size_t waitingRecords() const;
  // The service takes records (into its outbox, or held while another program has it locked):
  // analytics readiness goes by this, not by the remote settings.
  bool available() const { return outbox_ != nullptr || held_.size() < kMostHeld; }

 protected:
  EventHub& events_;

 private:
  // An outbox another program holds is tried again at most this often.
  static constexpr std::chrono::seconds kRetryEvery{5};
  // Records held in memory meanwhile; beyond this many they are not kept.
  static constexpr size_t kMostHeld = 1000;

  std::string NewId();
  void Keep(AnalyticsOutbox::Record record);
  void OpenOutbox(std::chrono::milliseconds wait);
  void Add(const AnalyticsOutbox::Record& record);

  Log& log_;
  size_t outboxCap_;
  bool toldFull_ = false;  // the full outbox is logged once a run
  std::unique_ptr<AnalyticsOutbox> outbox_;
  std::mt19937_64 ids_;
  std::filesystem::path outboxFile_;
  std::string collectorUrl_;
  std::vector<AnalyticsOutbox::Record> held_;
  std::chrono::steady_clock::time_point lastTry_;
  bool unavailable_ = false;
  // Last, so that its thread stops before the outbox closes.
  std::unique_ptr<AnalyticsUploader> uploader_;
};

}  // namespace tv
