/*
 * Lends a car an AI driver and takes it away again. Engage creates the driver on first use, keeps
 * it in driver_ and afterwards only enables or disables it.
 */
#include "platform/vehicle/AutopilotPlan.h"

#include "platform/reflect/Reflect.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

void AutopilotPlan::Engage(bool on) {
  GameObject* target = car.get();
  // Disengaging before a driver exists adds none.
  if (!driver_ && on && target) driver_ = target->AddComponent<AIDriver>();
  AIDriver* driver = driver_.get();
  if (!driver) return;
  // Settings are copied only here, so later changes to the plan reach the driver at the next
  // Engage(true). A set chase target decides the mode.
  if (on) {
    driver->waypointsContainer = route;
    driver->targetChase = chase;
    driver->mode = chase ? AIMode::ChaseTarget : AIMode::FollowWaypoints;
    driver->maximumSpeed = maximumSpeed;
    driver->nextWaypointPassRadius = nextWaypointPassRadius;
    driver->derbyMode = derbyMode;
  }
  driver->SetEnabled(on);
}

bool AutopilotPlan::engaged() const {
  return driver_ && driver_->enabled();
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<AutopilotPlan>("AutopilotPlan")
        .Field("car", &AutopilotPlan::car)
        .Field("route", &AutopilotPlan::route)
        .Field("chase", &AutopilotPlan::chase)
        .Field("maximumSpeed", &AutopilotPlan::maximumSpeed)
        .Field("nextWaypointPassRadius", &AutopilotPlan::nextWaypointPassRadius)
        .Field("derbyMode", &AutopilotPlan::derbyMode)
        .Getter("engaged", &AutopilotPlan::engaged)
        .Op("Engage", &AutopilotPlan::Engage);
}  // namespace

}  // namespace tv
