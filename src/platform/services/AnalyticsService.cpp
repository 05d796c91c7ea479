#include "platform/services/AnalyticsService.h"

#include "platform/app/EventHub.h"

namespace tv {

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Param>& params) {
  nlohmann::json p = nlohmann::json::object();
  for (const auto& param : params)
    std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
  events_.Emit({{"event", "analytics"}, {"name", name}, {"params", p}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  events_.Emit({{"event", "user_property"}, {"name", name}, {"value", value}});
}

void AnalyticsService::SetUserId(const std::string& id) {
  events_.Emit({{"event", "user_id"}, {"value", id}});
}

}  // namespace tv
