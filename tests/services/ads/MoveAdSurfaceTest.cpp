/*
 * Moves a camera around a board and checks that the board's forward axis points horizontally away
 * from it at each stop.
 */
#include "services/ads/MoveAdSurface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(MoveAdSurfaceTest, TheBoardYawsAwayFromACirclingCameraAndNeverTilts) {
  test::SceneTestContext ctx;
  GameObject* eye = ctx.makeObject("Eye");
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  GameObject* board = ctx.makeObject("Board");
  board->transform().localPosition = {0, 5, 0};
  auto* mover = board->AddComponent<MoveAdSurface>();
  ctx.frames(1);
  ASSERT_TRUE(mover->camera);
  for (int step = 0; step < 12; ++step) {
    // Twelve stops of 0.5 radian reach 5.5, most of a full circle, so every quadrant is covered.
    float angle = static_cast<float>(step) * 0.5f;
    // Around and a little above: height must not tilt the board.
    eye->transform().localPosition = {20 * std::sin(angle), 12, 20 * std::cos(angle)};
    ctx.frames(1);
    Vector3 forward = board->transform().forward();
    Vector3 up = board->transform().up();
    EXPECT_NEAR(forward.y, 0, 1e-4f) << step;
    EXPECT_NEAR(up.y, 1, 1e-4f) << step;
    // With the camera at (20 sin a, 20 cos a) from the board, the unit vector away from it is
    // (-sin a, -cos a).
    EXPECT_NEAR(forward.x, -std::sin(angle), 1e-3f) << step;
    EXPECT_NEAR(forward.z, -std::cos(angle), 1e-3f) << step;
  }
}

}  // namespace
}  // namespace tv
