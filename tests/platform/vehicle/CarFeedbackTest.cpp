#include "platform/vehicle/CarFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/SparkBurst.h"
#include "platform/vehicle/VehicleFixture.h"
#include "support/MathPrinters.h"

namespace tv {
namespace {

using test::VehicleWorld;

// A car settled on the ground, heading `heading` degrees, with the feedback on and a camera
// following it.
struct Knocks {
  VehicleWorld world;
  GameObject* car;
  Rigidbody* body;
  CarFeedback* feedback;
  CarCamera* camera;
  explicit Knocks(float heading = 0, Vector3 at = {0, 1.2f, 0}) {
    car = world.Car("Car_0", at, heading);
    feedback = car->AddComponent<CarFeedback>();
    body = car->GetComponent<Rigidbody>();
    camera = world.ctx.makeObject("Camera")->AddComponent<CarCamera>();
    camera->target = &car->transform();
    world.ctx.step(1);
  }
  // The car rolls with `velocity` for `seconds`.
  void Coast(Vector3 velocity, double seconds) {
    body->SetVelocity(velocity);
    world.ctx.step(seconds);
  }
};

TEST(CarFeedbackTest, AHeadOnWallHitCrashesThrowsSparksShakesTheViewAndBouncesBack) {
  Knocks k;
  k.world.Wall("Wall", {0, 1, 12}, {30, 4, 1});
  k.Coast({0, 0, 28}, 0.45);  // 100 km/h
  EXPECT_EQ(k.feedback->crashes(), 1);
  EXPECT_GT(k.feedback->lastCrash(), 0.9f);
  EXPECT_GT(k.camera->shaking(), 0.02f);
  auto* sparks = GameObject::Find("Sparks");
  ASSERT_TRUE(sparks);
  EXPECT_GT(sparks->GetComponent<SparkBurst>()->alive(), 10);
  // It comes off the wall backwards instead of stopping dead.
  EXPECT_LT(k.body->velocity().z, -3);
  // The sparks burn out and the shake dies away.
  k.world.ctx.step(1);
  EXPECT_FALSE(GameObject::Find("Sparks"));
  EXPECT_LT(k.camera->shaking(), 0.005f);
}

TEST(CarFeedbackTest, AGlancingWallHitKeepsMostOfTheSpeedAlongTheWall) {
  Knocks k(60);
  k.world.Wall("Wall", {0, 1, 6}, {200, 4, 1});
  // 30 degrees into the wall at 90 km/h.
  k.body->SetVelocity(k.car->transform().forward() * 25);
  for (int tick = 0; tick < 50 && k.feedback->crashes() == 0; ++tick) k.world.ctx.frames(1);
  ASSERT_EQ(k.feedback->crashes(), 1);
  k.world.ctx.frames(1);
  EXPECT_GT(k.body->velocity().x, 0.7f * 25 * std::cos(0.5236f));
  EXPECT_LE(k.body->velocity().z, 0.1f);
}

// Another car's crash is heard from the camera: in full close by, fainter the farther off.
TEST(CarFeedbackTest, ACrashIsHeardFainterFartherFromTheCamera) {
  struct Case {
    float distance;  // m from the camera
    float heard;     // of the crash's full volume
  };
  const Case cases[] = {{4, 1}, {10, 1}, {20, 0.5f}, {80, 0.125f}};
  for (const Case& c : cases) {
    Knocks k;
    Vector3 at = k.car->transform().position();
    k.camera->transform().SetPosition(at + Vector3{0, 0, -c.distance});
    k.feedback->Crash(k.feedback->fullCrashSpeed, at, Vector3::up());
    EXPECT_NEAR(k.feedback->crashVolume(), c.heard, 0.01f) << c.distance << " m";
  }
}

TEST(CarFeedbackTest, GentleTouchesAreSilent) {
  Knocks k;
  k.world.Wall("Wall", {0, 1, 4}, {30, 4, 1});
  k.Coast({0, 0, 2.5f}, 1.5);
  EXPECT_EQ(k.feedback->crashes(), 0);
  EXPECT_FALSE(GameObject::Find("Sparks"));
}

TEST(CarFeedbackTest, ALandingAfterAirTimeThumpsAndAShortHopDoesNot) {
  Knocks k;
  EXPECT_EQ(k.feedback->landings(), 0);
  // A hop of a few centimetres is no flight.
  k.car->transform().SetPosition(k.car->transform().position() + Vector3{0, 0.3f, 0});
  k.world.ctx.step(1);
  EXPECT_EQ(k.feedback->landings(), 0);
  k.car->transform().SetPosition(k.car->transform().position() + Vector3{0, 6, 0});
  k.world.ctx.step(2);
  EXPECT_EQ(k.feedback->landings(), 1);
}

TEST(CarFeedbackTest, SlidingSidewaysSkidsUntilTheSlideEnds) {
  Knocks k;
  k.body->SetVelocity({12, 0, 0});
  k.world.ctx.step(0.1);
  EXPECT_TRUE(k.feedback->skidding());
  k.world.ctx.step(3);
  EXPECT_FALSE(k.feedback->skidding());
}

}  // namespace
}  // namespace tv
