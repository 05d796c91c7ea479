#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"

namespace tv {

// Sends what waits in the analytics outbox to the collector, oldest first, in batches, on its
// own thread. A batch leaves the outbox only once the collector accepted it (any 2xx); after a
// failure the next try waits twice as long as the previous one, from 1 s up to 5 min. A batch
// may reach the collector twice (the answer was lost, the process died before removing it);
// every record carries its id for the collector to count it once.
//
// The collector receives POST {"events":[record, ...]} with Content-Type application/json.
class AnalyticsUploader {
 public:
  static constexpr size_t kBatchSize = 50;
  static constexpr std::chrono::seconds kFirstRetry{1};
  static constexpr std::chrono::seconds kLongestRetry{300};

  AnalyticsUploader(std::filesystem::path outbox, HttpUrl collector);
  // Stops at once; a request under way is abandoned (its records stay for the next launch).
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // New records are waiting; a back-off in progress is not cut short.
  void Notify();

 private:
  void Loop();
  // Waits for new records (no back-off) or for `delay`; false when stopping.
  bool Sleep(std::chrono::milliseconds delay, bool untilNotified);

  std::filesystem::path outbox_;
  HttpUrl collector_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool notified_ = true;  // what an earlier run left in the outbox goes first
  bool stopping_ = false;
  HttpCancel cancel_;
  std::thread thread_;
};

}  // namespace tv
