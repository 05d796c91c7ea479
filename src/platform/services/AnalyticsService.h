#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tv {

class EventHub;

// The analytics platform: events with parameters, user properties and the user identifier.
// Every call is reported on the event hub as it is handed over.
class AnalyticsService {
 public:
  using ParamValue = std::variant<std::string, long long, double>;
  struct Param {
    std::string name;
    ParamValue value;
  };

  explicit AnalyticsService(EventHub& events) : events_(events) {}
  virtual ~AnalyticsService() = default;

  virtual void LogEvent(const std::string& name, const std::vector<Param>& params = {});
  virtual void SetUserProperty(const std::string& name, const std::string& value);
  virtual void SetUserId(const std::string& id);

 protected:
  EventHub& events_;
};

}  // namespace tv
