#pragma once

namespace tv {

// The steering switches of the player's car, shared by every scene: the on-screen wheel and
// tilting. With both off the car steers by the left and right buttons (or keys, or a stick).
struct VehicleSettings {
  static bool useSteeringWheel();
  static void SetUseSteeringWheel(bool on);
  static bool useAccelerometer();
  static void SetUseAccelerometer(bool on);
};

}  // namespace tv
