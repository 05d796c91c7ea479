#include "platform/ui/SteeringWheel.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

class SteeringWheelTest : public ::testing::Test {
 protected:
  float steer() { return ctx.engine().input().axis(Axis::Steer); }

  SceneTestContext ctx;
  UiScene ui{ctx};
  // Centred at canvas (200, 200).
  RectTransform& rect = ui.Element("Wheel", {0, 0, 0}, {200, 200, 0}, {240, 240, 0});
  SteeringWheel* wheel = rect.gameObject().AddComponent<SteeringWheel>();
};

TEST_F(SteeringWheelTest, DraggingRoundTheCentreSteersAndLettingGoSpringsBack) {
  // From 12 o'clock to 3 o'clock: a quarter turn clockwise, half of a 180 degree lock.
  ui.Down({200, 300, 0});
  for (int i = 1; i <= 9; ++i) {
    float a = static_cast<float>(i) * 10 * 3.14159265f / 180;
    ui.PointerAt({200 + 100 * std::sin(a), 200 + 100 * std::cos(a), 0});
    ctx.frames(1);
  }
  EXPECT_NEAR(wheel->angle(), 90, 0.01);
  EXPECT_NEAR(steer(), 0.5f, 1e-4);
  EXPECT_NEAR(rect.transform().localRotation.eulerAngles().z, 270, 0.01);

  ui.Up();
  ctx.step(1.0);
  EXPECT_FLOAT_EQ(wheel->angle(), 0);
  EXPECT_FLOAT_EQ(steer(), 0);
  // Back at the centre, the wheel leaves the axis to the keyboard and gamepad.
  ctx.engine().input().SetAxis(Axis::Steer, -0.3f);
  ctx.frames(1);
  EXPECT_FLOAT_EQ(steer(), -0.3f);
}

TEST_F(SteeringWheelTest, TurningStopsAtFullLock) {
  ui.Down({100, 200, 0});  // 9 o'clock
  for (int i = 1; i <= 36; ++i) {
    float a = (-90 - static_cast<float>(i) * 10) * 3.14159265f / 180;  // anticlockwise
    ui.PointerAt({200 + 100 * std::sin(a), 200 + 100 * std::cos(a), 0});
    ctx.frames(1);
  }
  EXPECT_FLOAT_EQ(wheel->angle(), -180);
  EXPECT_FLOAT_EQ(steer(), -1);
}

}  // namespace
}  // namespace tv
