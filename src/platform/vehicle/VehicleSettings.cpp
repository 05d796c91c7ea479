/*
 * Passes both steering switches through to the current engine's input object and keeps no copy
 * here, so code that reads the input directly and code that asks here see the same value.
 */
#include "platform/vehicle/VehicleSettings.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

bool VehicleSettings::useSteeringWheel() {
  return Engine::Current().input().steeringWheel;
}
void VehicleSettings::SetUseSteeringWheel(bool on) {
  Engine::Current().input().steeringWheel = on;
}
bool VehicleSettings::useAccelerometer() {
  return Engine::Current().input().accelerometer;
}
void VehicleSettings::SetUseAccelerometer(bool on) {
  Engine::Current().input().accelerometer = on;
}

namespace {
// Registered as getter and setter pairs, since there is no field here to point at.
[[maybe_unused]] const auto kReflect =
    Reflect<VehicleSettings>("VehicleSettings")
        .StaticProperty("useSteeringWheel", &VehicleSettings::useSteeringWheel,
                        &VehicleSettings::SetUseSteeringWheel)
        .StaticProperty("useAccelerometer", &VehicleSettings::useAccelerometer,
                        &VehicleSettings::SetUseAccelerometer);
}  // namespace

}  // namespace tv
