/*
 * Calls the player's input component directly, with no simulation step, and reads what it wrote to
 * the controller's controls. Keys, axes and steering switches must therefore be set before the
 * call. The car has no body or wheels added and counts as standing still.
 */
#include "platform/vehicle/PlayerCarInput.h"

#include <gtest/gtest.h>

#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// What the player's inputs ask of a car standing still, under each steering switch.
TEST(PlayerCarInputTest, TheSwitchesChooseWhatSteers) {
  // The first four values are the inputs; `steer` is the result expected from them.
  struct Case {
    const char* what;
    bool wheel, tilt;
    bool leftKey;
    float steerAxis, tiltAxis;
    float steer;
  };
  const Case cases[] = {
      {"buttons", false, false, true, 0, 0.8f, -1},
      {"stick beats a lighter key", false, false, false, 0.4f, 0.8f, 0.4f},
      {"wheel", true, false, false, -0.6f, 0.8f, -0.6f},
      {"tilt ignores keys and the wheel", false, true, true, -0.6f, 0.3f, 0.3f},
  };
  for (const Case& c : cases) {
    test::SceneTestContext ctx;
    GameObject* car = ctx.makeObject("Car");
    auto* controller = car->AddComponent<CarController>();
    auto* input = car->AddComponent<PlayerCarInput>();
    // Both switches are set for each case, so none depends on what the one before left behind.
    VehicleSettings::SetUseSteeringWheel(c.wheel);
    VehicleSettings::SetUseAccelerometer(c.tilt);
    InputState& in = ctx.engine().input();
    if (c.leftKey) in.Press(Key::Left);
    in.SetAxis(Axis::Steer, c.steerAxis);
    // Tilt is non-zero in all cases: 0.8 must leave the steering untouched until the tilt switch
    // is on.
    in.SetAxis(Axis::Tilt, c.tiltAxis);
    in.Press(Key::Gas);
    input->Drive(*controller, 0.02f);
    EXPECT_FLOAT_EQ(controller->controls.steer, c.steer) << c.what;
    EXPECT_FLOAT_EQ(controller->controls.throttle, 1) << c.what;
    EXPECT_FALSE(controller->controls.reverse) << c.what;
  }
}

TEST(PlayerCarInputTest, BrakeAtAStandstillBacksUp) {
  test::SceneTestContext ctx;
  GameObject* car = ctx.makeObject("Car");
  auto* controller = car->AddComponent<CarController>();
  auto* input = car->AddComponent<PlayerCarInput>();
  ctx.engine().input().SetAxis(Axis::Brake, 0.5f);
  input->Drive(*controller, 0.02f);
  EXPECT_TRUE(controller->controls.reverse);
  // The half-pressed brake carries over as half throttle in reverse, and the brake itself is let
  // go.
  EXPECT_FLOAT_EQ(controller->controls.throttle, 0.5f);
  EXPECT_FLOAT_EQ(controller->controls.brake, 0);
}

}  // namespace
}  // namespace tv
