/*
 * Lets the car's real driver act first, then rounds and records the result.
 */
#include "modes/replay/RecordingDriver.h"

#include "modes/replay/RunRecording.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarController.h"

namespace tv {

void RecordingDriver::Drive(CarController& car, float dt) {
  CarDriver* next = nullptr;
  // On equal priority the driver found first stays.
  for (const auto& b : gameObject().behaviours())
    if (auto* d = dynamic_cast<CarDriver*>(b.get()); d && d != this && d->isActiveAndEnabled())
      if (!next || d->priority() > next->priority()) next = d;
  // With no other driver the controls stay as they were but are still recorded, one entry per
  // call.
  if (next) next->Drive(car, dt);
  car.controls = RunRecording::Quantise(car.controls);
  ticks->push_back(car.controls);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<RecordingDriver>("RecordingDriver");
}  // namespace

}  // namespace tv
