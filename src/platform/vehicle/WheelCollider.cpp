/*
 * Registers the wheel marker and its `steers` field by name for reflection.
 */
#include "platform/vehicle/WheelCollider.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<WheelCollider>("WheelCollider").Field("steers", &WheelCollider::steers);
}  // namespace

}  // namespace tv
