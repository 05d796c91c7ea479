#include "frontend/menu/RotateCamera.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiScene.h"

namespace tv {
namespace {

// The showroom camera follows a drag across the world, not one that starts on the UI, and none
// while touches are off.
class RotateCameraTest : public ::testing::Test {
 protected:
  RotateCameraTest() : ui(ctx) {
    camera = ctx.makeObject("Camera")->AddComponent<RotateCamera>();
    camera->target = &ctx.makeObject("Stand")->transform();
    camera->idleSpeed = 0;
    // A strip along the bottom of the screen, as the garage's car list.
    ui.Element("CarList", {0.5f, 0, 0}, {0, 60, 0}, {1280, 120, 0})
        .gameObject()
        .AddComponent<Image>();
    ctx.frames(1);
  }

  test::SceneTestContext ctx;
  test::UiScene ui;
  RotateCamera* camera = nullptr;
};

TEST_F(RotateCameraTest, FollowsADragThatStartsOnTheWorld) {
  float before = camera->yaw;
  ui.Drag({400, 400, 0}, {500, 400, 0}, 5);
  EXPECT_NEAR(camera->yaw - before, 100 * camera->dragSpeed, 1);
}

TEST_F(RotateCameraTest, LeavesADragOnTheUiToTheUi) {
  float before = camera->yaw;
  ui.Drag({400, 60, 0}, {500, 400, 0}, 5);
  EXPECT_FLOAT_EQ(camera->yaw, before);
}

TEST_F(RotateCameraTest, IgnoresDragsWhileTouchesAreOff) {
  camera->EnableTouch = false;
  float before = camera->yaw;
  ui.Drag({400, 400, 0}, {500, 400, 0}, 5);
  EXPECT_FLOAT_EQ(camera->yaw, before);
}

}  // namespace
}  // namespace tv
