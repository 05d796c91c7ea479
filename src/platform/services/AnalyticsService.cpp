#include "platform/services/AnalyticsService.h"

#include <chrono>
#include <cstdio>

#include "platform/app/EventHub.h"
#include "platform/log/Log.h"
#include "platform/net/HttpUrl.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/time/UtcText.h"

namespace tv {

AnalyticsService::AnalyticsService(EventHub& events, Log& log,
                                   const std::filesystem::path& outboxFile,
                                   const std::string& collectorUrl, size_t outboxCap)
    : events_(events), log_(log), outboxCap_(outboxCap), ids_(std::random_device{}()) {
  try {
    outbox_ =
        AnalyticsOutbox::Open(outboxFile, [&log](const std::string& line) { log.Write(line); });
  } catch (const std::exception& e) {
    log.Write(std::string(e.what()) + "; analytics events of this run are not kept");
    return;
  }
  if (auto url = HttpUrl::Parse(collectorUrl))
    uploader_ = std::make_unique<AnalyticsUploader>(outboxFile, *url);
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Param>& params) {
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
  events_.Emit({{"event", "analytics"}, {"name", name}, {"params", p}});
  Keep({{"type", "event"}, {"name", name}, {"params", ordered}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  events_.Emit({{"event", "user_property"}, {"name", name}, {"value", value}});
  Keep({{"type", "user_property"}, {"name", name}, {"value", value}});
}

void AnalyticsService::SetUserId(const std::string& id) {
  events_.Emit({{"event", "user_id"}, {"value", id}});
  Keep({{"type", "user_id"}, {"value", id}});
}

size_t AnalyticsService::waitingRecords() const {
  return outbox_ ? outbox_->Count() : 0;
}

void AnalyticsService::Keep(nlohmann::ordered_json record) {
  if (!outbox_) return;
  char id[33];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(ids_()),
                static_cast<unsigned long long>(ids_()));
  record["id"] = id;
  record["time"] = UtcText(std::chrono::system_clock::now());
  std::string error;
  if (!outbox_->Add(
          {id, record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)},
          error)) {
    log_.Write("Analytics record not kept: " + error);
    return;
  }
  if (outbox_->DropOldestBeyond(outboxCap_) > 0 && !toldFull_) {
    toldFull_ = true;
    log_.Write("Analytics outbox full: dropping the oldest records to keep " +
               std::to_string(outboxCap_));
  }
  if (uploader_) uploader_->Notify();
}

}  // namespace tv
