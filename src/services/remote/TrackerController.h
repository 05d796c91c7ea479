#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "services/remote/analytics/Feature_AD_STATUS.h"
#include "services/remote/analytics/Feature_LEVEL_STATUS.h"
#include "services/remote/analytics/USER_PROPERTIES.h"

namespace tv {

// Turns analytics records into events for the analytics service. Lives for the whole run: the
// first copy registers and survives scene loads, a later one removes its own object.
class TrackerController : public Behaviour {
 public:
  static inline const std::string _null = "NONE";  // the text of a left-out parameter

  // The registered controller, else the first active one; empty when there is none.
  static TrackerController* Instance();

  void Awake() override;

  // Dropped until the cloud services are ready. The first field's text names the event; each
  // later field with a text other than "NONE" becomes a text parameter named after it.
  void LogEvent(const Analytics::Feature_AD_STATUS& record) { LogFields(record.Fields()); }
  void LogEvent(const Analytics::Feature_LEVEL_STATUS& record) { LogFields(record.Fields()); }
  // Dropped until the cloud services are ready.
  void SetUserProperties(const Analytics::USER_PROPERTIES& record);
  // Sent whether or not the cloud services are ready.
  void LogEventML(const std::string& eventName);

 private:
  void LogFields(const Analytics::RecordFields& fields);

  static inline Ref<TrackerController> _instance;
  std::vector<std::string> paramNames_;
  std::vector<std::string> paramValues_;
};

}  // namespace tv
