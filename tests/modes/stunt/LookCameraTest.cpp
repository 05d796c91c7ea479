/*
 * Moves the pointer and presses keys through the engine's input, running a frame after each
 * change, then checks the pitch in rotY and the resulting transform.
 */
#include "modes/stunt/LookCamera.h"

#include <gtest/gtest.h>

#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(LookCameraTest, DraggingWithTheRightButtonLooksAroundAndUShowsTheLevelFromAbove) {
  test::SceneTestContext ctx;
  GameObject* eye = ctx.makeObject("Eye");
  auto* look = eye->AddComponent<LookCamera>();
  InputState& input = ctx.engine().input();
  input.MovePointer(600, 400);
  ctx.frames(1);
  // Moving without the button does nothing.
  input.MovePointer(600, 300);
  ctx.frames(1);
  EXPECT_FLOAT_EQ(look->rotY, 0);

  input.Press(Key::FreeLook);
  ctx.frames(1);
  input.MovePointer(600, 200);  // 100 pixels up
  ctx.frames(1);
  EXPECT_FLOAT_EQ(look->rotY, 50);
  EXPECT_GT(eye->transform().forward().y, 0.7f);
  // The pointer rises 1200 pixels, which at half a degree per pixel would add 600 degrees to the
  // 50 already there; the pitch stops at 89.5, just short of straight up.
  input.MovePointer(600, -1000);
  ctx.frames(1);
  EXPECT_FLOAT_EQ(look->rotY, 89.5f);
  input.MovePointer(700, -1000);  // 100 pixels right: 50 degrees of turn
  ctx.frames(1);
  EXPECT_NEAR(eye->transform().localRotation.eulerAngles().y, 50, 0.5f);
  input.Release(Key::FreeLook);

  input.Press(Key::ViewFromAbove);
  ctx.frames(1);
  EXPECT_FLOAT_EQ(eye->transform().localPosition.y, 3500);
}

}  // namespace
}  // namespace tv
