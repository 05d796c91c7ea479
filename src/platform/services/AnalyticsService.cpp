/*
 * Turns analytics calls into JSON records, announces each on the event hub and stores it in an
 * outbox file for upload. The three public calls that make records all pass through Stamped and
 * Keep. While the outbox cannot be opened, Keep gathers records in held_ and retries the open from
 * time to time; a successful open writes held_ to the file before the newer record follows. The
 * uploader is created after that, if the collector URL parses, and Add notifies it of new records.
 */
#include "platform/services/AnalyticsService.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/app/EmitJson.h"
#include "platform/app/EventHub.h"
#include "platform/log/Log.h"
#include "platform/net/HttpUrl.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/time/UtcText.h"

namespace tv {

namespace {
// The record as the collector receives it: with its id and the time it was made.
AnalyticsOutbox::Record Stamped(nlohmann::ordered_json record, std::string id) {
  // The JSON takes a copy, since the return below moves id into the field that the outbox keeps
  // unique.
  record["id"] = id;
  record["time"] = UtcText(std::chrono::system_clock::now());
  // The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the default one
  // throws.
  return {std::move(id),
          record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
}
}  // namespace

AnalyticsService::AnalyticsService(EventHub& events, Log& log,
                                   const std::filesystem::path& outboxFile,
                                   const std::string& collectorUrl, size_t outboxCap)
    : events_(events),
      log_(log),
      outboxCap_(outboxCap),
      ids_(std::random_device{}()),
      outboxFile_(outboxFile),
      collectorUrl_(collectorUrl) {
  // This open may block on a locked file, with a busy timeout of 2000 ms; the retries in Keep pass
  // 0.
  OpenOutbox(AnalyticsOutbox::kLockWait);
}

void AnalyticsService::OpenOutbox(std::chrono::milliseconds wait) {
  // Noted before the attempt, so that a failed one also starts the wait of kRetryEvery.
  lastTry_ = std::chrono::steady_clock::now();
  try {
    outbox_ = AnalyticsOutbox::Open(
        outboxFile_, [this](const std::string& line) { log_.Write(line); }, wait);
  } catch (const std::exception& e) {
    // Only the first failure is logged, not each retry.
    if (!unavailable_)
      log_.Write(std::string(e.what()) + "; records wait in memory until it can be opened");
    unavailable_ = true;
    return;
  }
  for (const AnalyticsOutbox::Record& record : held_) Add(record);
  held_.clear();
  if (auto url = HttpUrl::Parse(collectorUrl_))
    uploader_ = std::make_unique<AnalyticsUploader>(outboxFile_, *url);
}

// With the outbox open the records have already gone to Add, so only those in held_ need saving.
AnalyticsService::~AnalyticsService() {
  if (outbox_ || held_.empty()) return;
  // One last try, so that records held while the outbox was closed reach the next launch.
  try {
    auto outbox = AnalyticsOutbox::Open(outboxFile_, [](const std::string&) {});
    std::string error;
    for (const AnalyticsOutbox::Record& record : held_) outbox->Add(record, error);
  } catch (const std::exception&) {
    // Still closed: nothing more can be done for them.
  }
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Param>& params) {
  // This object sorts its keys, while the ordered one keeps the caller's order: parameters b, a
  // are held here as a, b. In both, a repeated name keeps its last value.
  nlohmann::json p = nlohmann::json::object();
  // The collector gets the parameters in the order given.
  nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
  for (const auto& param : params)
    std::visit(
        [&](const auto& v) {
          p[param.name] = v;
          ordered[param.name] = v;
        },
        param.value);
  EmitJson(events_, {{"event", "analytics"}, {"name", name}, {"params", p}});
  Keep(Stamped({{"type", "event"}, {"name", name}, {"params", ordered}}, NewId()));
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  EmitJson(events_, {{"event", "user_property"}, {"name", name}, {"value", value}});
  Keep(Stamped({{"type", "user_property"}, {"name", name}, {"value", value}}, NewId()));
}

void AnalyticsService::SetUserId(const std::string& id) {
  EmitJson(events_, {{"event", "user_id"}, {"value", id}});
  Keep(Stamped({{"type", "user_id"}, {"value", id}}, NewId()));
}

// An open outbox also counts records left by earlier runs; held_ has only this run's.
size_t AnalyticsService::waitingRecords() const {
  return outbox_ ? outbox_->Count() : held_.size();
}

std::string AnalyticsService::NewId() {
  // Two 64-bit numbers at 16 hex digits each make 32 characters, plus the closing NUL.
  char id[33];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(ids_()),
                static_cast<unsigned long long>(ids_()));
  return id;
}

void AnalyticsService::Keep(AnalyticsOutbox::Record kept) {
  // A locked outbox is tried again now and then, without waiting on it.
  if (!outbox_ && std::chrono::steady_clock::now() - lastTry_ >= kRetryEvery)
    OpenOutbox(std::chrono::milliseconds(0));
  if (!outbox_) {
    // Once kMostHeld records wait, the newest is turned away, whereas the file gives up its
    // oldest.
    if (held_.size() < kMostHeld)
      held_.push_back(std::move(kept));
    else if (held_.size() == kMostHeld)
      log_.Write("Analytics outbox still closed: later records of this run are not kept");
    return;
  }
  Add(kept);
}

void AnalyticsService::Add(const AnalyticsOutbox::Record& record) {
  std::string error;
  if (!outbox_->Add(record, error)) {
    log_.Write("Analytics record not kept: " + error);
    return;
  }
  // The drop comes first in the condition so that trimming goes on after the message has been
  // logged: with a cap of 100, the 101st record pushes out the oldest.
  if (outbox_->DropOldestBeyond(outboxCap_) > 0 && !toldFull_) {
    toldFull_ = true;
    log_.Write("Analytics outbox full: dropping the oldest records to keep " +
               std::to_string(outboxCap_));
  }
  // There is no uploader yet while OpenOutbox empties held_, nor when the URL did not parse.
  if (uploader_) uploader_->Notify();
}

}  // namespace tv
