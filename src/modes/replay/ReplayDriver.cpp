/*
 * Plays recorded controls into the car, one entry for each Drive call.
 */
#include "modes/replay/ReplayDriver.h"

#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarController.h"

namespace tv {

void ReplayDriver::Drive(CarController& car, float /*dt*/) {
  size_t i = static_cast<size_t>(next);
  // A missing list gives default controls, just as running past its end does.
  car.controls = ticks && i < ticks->size() ? (*ticks)[i] : CarControls{};
  ++next;
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<ReplayDriver>("ReplayDriver").Field("next", &ReplayDriver::next);
}  // namespace

}  // namespace tv
