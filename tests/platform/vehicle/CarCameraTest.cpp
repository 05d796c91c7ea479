#include "platform/vehicle/CarCamera.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleFixture.h"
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

// A car-sized body gliding with no gravity, so that its motion is exactly what the test says.
struct Glider {
  GameObject* car;
  Rigidbody* body;
  CarCamera* camera;
  explicit Glider(test::SceneTestContext& ctx) {
    car = ctx.makeObject("Car");
    car->transform().localPosition = {0, 50, 0};
    car->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
    body = car->AddComponent<Rigidbody>();
    body->useGravity = false;
    camera = ctx.makeObject("Camera")->AddComponent<CarCamera>();
    camera->target = &car->transform();
    camera->distance = 5;
    camera->height = 2;
  }
  Vector3 Offset() const { return camera->transform().position() - car->transform().position(); }
};

TEST(CarCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
  test::SceneTestContext ctx;
  Glider glider(ctx);
  glider.body->SetKinematic(true);
  glider.camera->Snap();
  EXPECT_NEAR(glider.Offset().z, -5, 0.01f);
  // A wall 3 m behind the car, its face at 2.5 m.
  GameObject* wall = ctx.makeObject("Wall");
  wall->transform().localPosition = {0, 50, -3};
  wall->AddComponent<BoxCollider>()->size = {20, 20, 1};
  ctx.frames(1);
  EXPECT_GT(glider.Offset().z, -2.5f);
  EXPECT_LT(glider.Offset().z, -0.3f);
  glider.camera->Snap();
  EXPECT_GT(glider.Offset().z, -2.5f);
  // Gone, the camera goes back to its distance.
  Destroy(wall);
  ctx.frames(2);
  EXPECT_NEAR(glider.Offset().z, -5, 0.05f);
}

TEST(CarCameraTest, FollowsTheMotionLooksAheadAndRisesWhenTheRoadFallsAway) {
  struct Result {
    Vector3 offset;
    Vector3 look;
  };
  auto settle = [](Vector3 velocity) {
    test::SceneTestContext ctx;
    Glider glider(ctx);
    // The nose points along +z; the car drifts with `velocity`.
    glider.camera->Snap();
    glider.body->SetVelocity(velocity);
    ctx.step(3);
    glider.body->SetVelocity(velocity);
    ctx.frames(1);
    return Result{glider.Offset(), glider.camera->transform().forward()};
  };
  Result still = settle({0, 0, 0});
  Result level = settle({0, 0, 20});
  Result falling = settle({0, -8, 18});
  Result drifting = settle({10, 0, 17});
  EXPECT_NEAR(still.offset.y, 2, 0.05f);
  // Moving, it looks at a point ahead of the car: its view points higher than at rest.
  EXPECT_GT(level.look.y, still.look.y + 0.05f);
  // Down a slope it rises and looks down along it.
  EXPECT_GT(falling.offset.y, level.offset.y + 1);
  EXPECT_LT(falling.look.y, level.look.y - 0.1f);
  // Sliding sideways, it swings behind where the car goes, not where its nose points.
  EXPECT_LT(drifting.offset.x, -1.5f);
}

TEST(CarCameraTest, BiggerCarsAreWatchedFromFurtherBack) {
  test::VehicleWorld world;
  auto backOf = [&](const std::string& model) {
    GameObject* car = world.Car(model);
    auto* camera = world.ctx.makeObject("Camera " + model)->AddComponent<CarCamera>();
    camera->target = &car->transform();
    camera->distance = 5;
    camera->height = 2;
    world.ctx.step(0.5);
    camera->Snap();
    float back = -(camera->transform().position() - car->transform().position()).z;
    float scale = camera->sizeScale();
    Destroy(car);
    Destroy(&camera->gameObject());
    world.ctx.frames(1);
    return std::pair{scale, back};
  };
  auto [sedanScale, sedanBack] = backOf("Car_0");
  auto [truckScale, truckBack] = backOf("Car_17");
  EXPECT_NEAR(sedanScale, 1, 0.1f);
  EXPECT_GT(truckScale, 1.4f);
  EXPECT_GT(truckBack, sedanBack * 1.4f);
}

}  // namespace
}  // namespace tv
