#include "platform/render/ScreenSize.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// The default camera on a 720 pixel high window: 60 degrees high.
const ScreenSize kWindow(Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 500), 720);

TEST(ScreenSizeTest, APerspectiveViewShrinksWithDistanceAndAnOrthographicOneDoesNot) {
  // 1 / tan(30 degrees) * 360 pixels for a metre at a metre.
  EXPECT_NEAR(kWindow.Pixels(1, 1), 623.5f, 0.1f);
  EXPECT_NEAR(kWindow.Pixels(1, 10), 62.35f, 0.01f);
  EXPECT_NEAR(kWindow.Pixels(0.5f, 10), 31.18f, 0.01f);
  // At the eye or inside the sphere it is huge, never infinite or negative.
  EXPECT_GT(kWindow.Pixels(1, 0), 1e4f);
  EXPECT_GT(kWindow.Pixels(1, -3), 1e4f);
  // Five metres above and below the centre on a 720 pixel picture.
  ScreenSize flat(Matrix4x4::Ortho(-8, 8, -5, 5, 0, 100), 720);
  EXPECT_FLOAT_EQ(flat.Pixels(1, 1), 72);
  EXPECT_FLOAT_EQ(flat.Pixels(1, 90), 72);
}

// Parts as the cars and tracks have them, at distances a race shows.
TEST(ScreenSizeTest, SmallPartsFarAwayAreLeftOutFirstFromShadowsThenFromThePicture) {
  struct Case {
    const char* what;
    float radius, distance;
    bool drawn, casts;
  } cases[] = {
      {"a car body at the far end of the view", 2.3f, 450, true, true},
      {"a wheel's spokes beside the camera", 0.2f, 8, true, true},
      {"a wheel's spokes across the arena", 0.2f, 60, true, false},
      {"a wing mirror across the arena", 0.1f, 60, true, false},
      {"a roof lamp at the far end of the view", 0.1f, 450, false, false},
      {"a coin at the far end of the view", 0.9f, 450, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kWindow.Drawn(c.radius, c.distance), c.drawn) << c.what;
    EXPECT_EQ(kWindow.CastsShadow(c.radius, c.distance), c.casts) << c.what;
  }
}

}  // namespace
}  // namespace tv
