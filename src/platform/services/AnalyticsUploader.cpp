/*
 * Drains the analytics outbox to the collector on one background thread. Loop alternates between
 * Sleep and sending batches until the outbox reads empty, and it alone touches its outbox handle.
 * Notify and the destructor only set flags under the mutex and wake it, so callers never wait for
 * a request except when the destructor joins.
 */
#include "platform/services/AnalyticsUploader.h"

#include <algorithm>

#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsOutbox.h"

namespace tv {

namespace {
// A collector's answer is a status; its body is never needed beyond a few words.
const HttpLimits kLimits{.connect = std::chrono::seconds(3),
                         .transfer = std::chrono::seconds(5),
                         .total = std::chrono::seconds(10),
                         .maxBody = 64 * 1024};

std::string Batch(const std::vector<AnalyticsOutbox::Record>& records) {
  std::string body = "{\"events\":[";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) body += ',';
    body += records[i].json;
  }
  return body + "]}";
}
}  // namespace

// thread_ is declared last, so the mutex, flags and cancel_ exist before Loop can read them.
AnalyticsUploader::AnalyticsUploader(std::filesystem::path outbox, HttpUrl collector)
    : outbox_(std::move(outbox)), collector_(std::move(collector)), thread_([this] { Loop(); }) {}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Cancelling comes before the join, which could otherwise wait out a request's whole time limit.
  cancel_.Cancel();
  wake_.notify_all();
  thread_.join();
}

void AnalyticsUploader::Notify() {
  {
    std::lock_guard lock(mutex_);
    notified_ = true;
  }
  wake_.notify_all();
}

bool AnalyticsUploader::Sleep(std::chrono::milliseconds delay, bool untilNotified) {
  std::unique_lock lock(mutex_);
  // Only the idle wait looks at notified_; during a back-off new records cannot shorten the delay.
  if (untilNotified) {
    wake_.wait(lock, [this] { return stopping_ || notified_; });
  } else {
    wake_.wait_for(lock, delay, [this] { return stopping_; });
  }
  notified_ = false;
  return !stopping_;
}

void AnalyticsUploader::Loop() {
  std::unique_ptr<AnalyticsOutbox> outbox;
  std::chrono::milliseconds retry = kFirstRetry;
  bool failed = false;
  while (Sleep(retry, !failed)) {
    bool ok = true;
    try {
      // If opening throws, the pointer stays null and the next round tries again.
      if (!outbox) outbox = AnalyticsOutbox::Open(outbox_, [](const std::string&) {});
      for (auto batch = outbox->Oldest(kBatchSize); ok && !batch.empty();
           batch = outbox->Oldest(kBatchSize)) {
        HttpResponse answer = HttpClient::PostJson(collector_, Batch(batch), kLimits, &cancel_);
        ok = answer.outcome == HttpResponse::Outcome::Answered && answer.status >= 200 &&
             answer.status <= 299;
        if (ok) outbox->Remove(batch);
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
    } catch (const std::runtime_error&) {
      ok = false;  // the file is busy or unwritable for now: as a failed upload
    }
    // The first failure keeps 1 s, later ones double it: 1, 2, 4, up to 256, then 300.
    if (ok)
      retry = kFirstRetry;
    else if (failed)
      retry = std::min<std::chrono::milliseconds>(retry * 2, kLongestRetry);
    failed = !ok;
  }
}

}  // namespace tv
