/*
 * Forwards each report to the controller it looks up at that moment, so nothing is queued: a
 * report made before a controller exists is lost, and a later one finds it.
 */
#include "services/remote/Tracker.h"

#include "services/remote/TrackerController.h"

namespace tv {

void Tracker::LogEvent(const Analytics::Feature_AD_STATUS& record) {
  if (auto* controller = TrackerController::Instance()) controller->LogEvent(record);
}

void Tracker::LogEvent(const Analytics::Feature_LEVEL_STATUS& record) {
  if (auto* controller = TrackerController::Instance()) controller->LogEvent(record);
}

void Tracker::SetUserProperties(const Analytics::USER_PROPERTIES& record) {
  if (auto* controller = TrackerController::Instance()) controller->SetUserProperties(record);
}

// The controller takes an event name and not the enum, so the type becomes its text here.
void Tracker::LogEventML(Analytics::ML_EVENT_TYPE type) {
  if (auto* controller = TrackerController::Instance())
    controller->LogEventML(std::string(Analytics::Name(type)));
}

}  // namespace tv
