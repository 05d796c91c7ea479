#include "platform/vehicle/CarCamera.h"

#include <gtest/gtest.h>

#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(CarCameraTest, SettlesBehindAndAboveItsTargetAndStaysPutWhenOff) {
  test::SceneTestContext ctx;
  GameObject* car = ctx.makeObject("Car");
  car->transform().localPosition = {10, 0, 10};
  car->transform().localRotation = Quaternion::Euler(0, 90, 0);  // facing +x
  GameObject* cam = ctx.makeObject("Camera");
  auto* camera = cam->AddComponent<CarCamera>();
  EXPECT_EQ(CarCamera::instance.get(), camera);
  camera->target = &car->transform();
  camera->distance = 8;
  camera->height = 4;
  ctx.step(5);
  Vector3 at = cam->transform().position();
  EXPECT_NEAR(at.x, 2, 0.05f);
  EXPECT_NEAR(at.y, 4, 0.05f);
  EXPECT_NEAR(at.z, 10, 0.05f);
  Vector3 look = cam->transform().forward();
  EXPECT_GT(look.x, 0.8f);

  camera->SetEnabled(false);
  car->transform().localPosition = {50, 0, 50};
  ctx.step(1);
  EXPECT_EQ(cam->transform().position(), at);
}

}  // namespace
}  // namespace tv
