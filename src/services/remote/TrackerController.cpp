/*
 * Turns records into analytics calls. A record's fields pass through LogFields, which drops the
 * left-out ones, names the event after the first text kept and sends the rest as parameters.
 * Record events and user properties wait on GameManager's cirroIsReady, while LogEventML passes
 * its name straight on.
 */
#include "services/remote/TrackerController.h"

#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/services/AnalyticsService.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<TrackerController>("TrackerController")
                                           .Instance([] { return TrackerController::Instance(); })
                                           .Static("_null", &TrackerController::_null)
                                           .Op("LogEventML", &TrackerController::LogEventML);
}  // namespace

TrackerController* TrackerController::Instance() {
  return instance::FindOnDemand(_instance);
}

void TrackerController::Awake() {
  // A copy that doesn't win the registration leaves here, before it can set the user id again.
  if (!instance::FirstWinsPersistent(_instance, *this)) return;
  paramNames_.clear();
  paramValues_.clear();
  Engine::Current().analytics().SetUserId(Device::state().uniqueIdentifier);
}

// A level record with _start, no use_help and level "7" is sent as event "level_status" with
// action_name "_start" and level "7".
void TrackerController::LogFields(const Analytics::RecordFields& fields) {
  if (!GameManager::Instance()->cirroIsReady) return;
  paramNames_.clear();
  paramValues_.clear();
  for (const auto& field : fields) {
    if (!field.text || *field.text == _null) continue;
    paramNames_.push_back(field.name);
    paramValues_.push_back(*field.text);
  }
  if (paramValues_.empty()) return;
  std::vector<AnalyticsService::Param> params;
  // Entry 0 already named the event, so parameters start at 1. The two lists grow together, which
  // keeps each name at its value's index.
  for (size_t i = 1; i < paramValues_.size(); ++i)
    params.push_back({paramNames_[i], paramValues_[i]});
  Engine::Current().analytics().LogEvent(paramValues_.front(), params);
}

void TrackerController::SetUserProperties(const Analytics::USER_PROPERTIES& record) {
  if (!GameManager::Instance()->cirroIsReady) return;
  Engine::Current().analytics().SetUserProperty(record.name(), record.value);
}

void TrackerController::LogEventML(const std::string& eventName) {
  Engine::Current().analytics().LogEvent(eventName);
}

}  // namespace tv
