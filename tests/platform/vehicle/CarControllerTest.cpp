/*
 * Drives whole cars by key presses on flat ground and checks speed, heading, wheel models and
 * contact events. A player car has already stood for a second when a test receives it, so driving
 * starts from rest on settled wheels. Keys stay down until released: gas pressed for a flat-out
 * run is still held in the steps after it, and a test that brakes must release it first. The
 * controller's speeds are in km/h, while those of the rigid body and the contacts are in m/s.
 */
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/PlayerCarInput.h"
#include "platform/vehicle/VehicleFixture.h"
#include "support/ContactLog.h"
#include "support/MathPrinters.h"

namespace tv {
namespace {

using test::VehicleWorld;

// Degrees from +z, growing towards +x: a forward vector of (1, 0, 0) gives 90. Results lie between
// -180 and 180.
float Heading(const Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

// Drives a player car by keys: 3 s of gas, then gas and right for 2 s, then brake.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};
// Builds a fresh world on each call, so two runs share no cars, ground or contacts.
Pose ScriptedDrive() {
  VehicleWorld world;
  GameObject* car = world.PlayerCar("Car_4");
  world.FlatOut(3);
  world.input().Press(Key::Right);
  world.ctx.step(2);
  world.input().Release(Key::Gas);
  world.input().Release(Key::Right);
  world.input().Press(Key::Brake);
  world.ctx.step(1.5);
  return {car->transform().position(), car->transform().rotation()};
}

TEST(CarDriving, TheSameDriveEndsInTheSamePose) {
  Pose a = ScriptedDrive();
  Pose b = ScriptedDrive();
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.rotation, b.rotation);
  // Keeps two cars that never moved from passing as equal.
  EXPECT_GT(Vector3::Distance(a.position, {0, 0, 0}), 20);
}

TEST(CarDriving, GasDrivesForwardAndRightTurnsRight) {
  VehicleWorld world;
  GameObject* car = world.PlayerCar("Car_4");
  auto* controller = car->GetComponent<CarController>();
  EXPECT_EQ(controller->groundedWheels(), 4);
  world.FlatOut(3);
  EXPECT_GT(controller->forwardSpeed(), 40);
  EXPECT_GT(car->transform().position().z, 15);
  EXPECT_NEAR(car->transform().position().x, 0, 0.5f);
  world.input().Press(Key::Right);
  world.ctx.step(1.5);
  EXPECT_GT(Heading(car->transform()), 30);
  EXPECT_GT(car->transform().position().x, 1);
}

TEST(CarDriving, BrakeStopsThenBacksUp) {
  VehicleWorld world;
  GameObject* car = world.PlayerCar("Car_4");
  auto* controller = car->GetComponent<CarController>();
  world.FlatOut(3);
  world.input().Release(Key::Gas);
  world.input().Press(Key::Brake);
  world.ctx.step(1.5);
  // The brake key stays held throughout: at first it slows the car, and once the car has stopped
  // the same key drives it backwards.
  EXPECT_LT(std::fabs(controller->forwardSpeed()), 25);
  world.ctx.step(3);
  EXPECT_EQ(controller->direction(), -1);
  EXPECT_LT(controller->forwardSpeed(), -10);
  // Speed is negative in reverse, so the limit is a lower bound, with 2 km/h to spare.
  EXPECT_GE(controller->forwardSpeed(), -controller->tune().reverseSpeed - 2);
}

TEST(CarDriving, FasterModelsOutrunSlowerOnes) {
  // What the garage's bars promise: top speed and acceleration differ on the road.
  auto speedAfter = [](const std::string& model, double seconds) {
    VehicleWorld world;
    GameObject* car = world.PlayerCar(model);
    world.FlatOut(seconds);
    return car->GetComponent<CarController>()->forwardSpeed();
  };
  float slow = speedAfter("Car_0", 14);
  float fast = speedAfter("Car_6", 14);
  EXPECT_LT(slow, 136);
  EXPECT_GT(fast, slow + 30);
  // Fourteen seconds compare speeds near the top; two seconds compare the pull from a standstill.
  EXPECT_GT(speedAfter("Car_6", 2), speedAfter("Car_0", 2));
}

TEST(CarDriving, NoControlsOrNoControllerMeansNoDriving) {
  struct Case {
    const char* what;
    bool canControl;
    bool controllerEnabled;
  };
  for (Case c : {Case{"controls off", false, true}, Case{"controller off", true, false}}) {
    VehicleWorld world;
    GameObject* car = world.PlayerCar("Car_4");
    auto* controller = car->GetComponent<CarController>();
    // Switched off only after the car has settled and before gas is pressed, so remaining motion
    // cannot come from driving.
    controller->canControl = c.canControl;
    controller->SetEnabled(c.controllerEnabled);
    world.FlatOut(3);
    EXPECT_LT(car->GetComponent<Rigidbody>()->velocity().magnitude(), 0.5f) << c.what;
  }
}

TEST(CarDriving, WheelModelsFollowTheWheels) {
  VehicleWorld world;
  GameObject* car = world.PlayerCar("Car_4");
  auto* controller = car->GetComponent<CarController>();
  world.input().Press(Key::Left);
  world.FlatOut(0.5);
  const float radius = controller->tune().wheelRadius;
  for (size_t i = 0; i < 4; ++i) {
    Transform* model = controller->wheelModels[i].get();
    Transform* mount = &controller->wheelColliders[i]->transform();
    // In the car's own space its travel and heading cancel out, leaving just the wheel's place on
    // the body.
    Vector3 local = car->transform().InverseTransformPoint(model->position());
    Vector3 mountLocal = car->transform().InverseTransformPoint(mount->position());
    // Under its mount, on the ground.
    EXPECT_NEAR(local.x, mountLocal.x, 0.01f) << i;
    EXPECT_NEAR(local.z, mountLocal.z, 0.01f) << i;
    // World height can be compared with the radius because the ground's top is at y = 0.
    EXPECT_NEAR(model->position().y, radius, 0.08f) << i;
    // Front wheels turned with the steering; all of them rolling.
    Quaternion relative = car->transform().rotation().inverse() * model->rotation();
    // The axle shows the steering whatever the wheel has rolled.
    Vector3 axle = relative * Vector3::right();
    // Yaw of the axle about the car's up axis: a quarter turn to the right takes (1, 0, 0) to (0,
    // 0, -1), and atan2(1, 0) gives 90 degrees.
    float yaw = std::atan2(-axle.z, axle.x) * 57.29578f;
    if (i < 2)
      EXPECT_NEAR(yaw, controller->steerAngle(), 1) << i;
    else
      EXPECT_NEAR(yaw, 0, 1) << i;
    EXPECT_LT(controller->steerAngle(), -10);
  }
  Quaternion before = controller->wheelModels[2]->rotation();
  world.ctx.frames(3);
  EXPECT_NE(controller->wheelModels[2]->rotation(), before);
}

TEST(CarDriving, DrivenThroughATriggerEntersOnceAndLeavesOnce) {
  VehicleWorld world;
  GameObject* gate = world.ctx.makeObject("Gate");
  gate->transform().localPosition = {0, 1, 30};
  auto* box = gate->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {8, 3, 1};
  auto* gateLog = gate->AddComponent<test::ContactLog>();
  GameObject* car = world.PlayerCar("Car_4");
  auto* carLog = car->AddComponent<test::ContactLog>();
  world.FlatOut(5);
  // The counts below mean something only if the car is wholly through the gate, which ends at z =
  // 30.5.
  ASSERT_GT(car->transform().position().z, 40);
  // Body and cabin are two colliders of one car: the gate hears of each, the car hears once,
  // when the first goes in and when the last comes out.
  EXPECT_EQ(gateLog->Count("Gate:trigger-enter:Body"), 1);
  EXPECT_EQ(gateLog->Count("Gate:trigger-enter:Cabin"), 1);
  EXPECT_EQ(gateLog->Count("Gate:trigger-exit:Cabin"), 1);
  EXPECT_EQ(carLog->Count("Car_4:trigger-enter:Gate"), 1);
  EXPECT_EQ(carLog->Count("Car_4:trigger-exit:Gate"), 1);
}

TEST(CarDriving, CollisionsArriveWithPlausibleSpeeds) {
  VehicleWorld world;
  GameObject* wall = world.Wall("Wall", {0, 1.5f, 25}, {20, 3, 1});
  GameObject* car = world.PlayerCar("Car_4");
  auto* log = car->AddComponent<test::ContactLog>();
  world.FlatOut(2.2);
  // Taken before the hit and turned into m/s to match the contact's speed: 72 km/h is 20 m/s,
  // which accepts 14 to 34.
  float approach = car->GetComponent<CarController>()->forwardSpeed() / 3.6f;
  world.ctx.step(2);
  int enters = 0;
  for (auto& e : log->entries) {
    if (e.line != "Car_4:enter:Wall") continue;
    // Only the first contact is held to the approach speed; after a bounce the car may touch again
    // more slowly.
    if (enters++ == 0) {
      EXPECT_GT(e.speed, approach * 0.7f);
      EXPECT_LT(e.speed, approach * 1.6f + 2);
      EXPECT_EQ(e.bodyObject, "Wall");
    }
  }
  EXPECT_GE(enters, 1);
  EXPECT_GE(log->Count("Car_4:stay:Wall"), 1);
  // Reversing off the wall is what brings about the exit event.
  world.input().Release(Key::Gas);
  world.input().Press(Key::Brake);
  world.ctx.step(3);
  EXPECT_GE(log->Count("Car_4:exit:Wall"), 1);
  (void)wall;
}

}  // namespace
}  // namespace tv
