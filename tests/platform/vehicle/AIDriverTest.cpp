/*
 * Lets AI drivers steer cars through simulated time and checks the outcome from outside: how near
 * a chaser comes, which waypoints a car heads for, when it reverses and where it ends up. Each
 * scenario builds its own world, so no car or wall carries over, and configures the driver before
 * it first gets to run. Brief states such as a close pass or a change of direction would be gone
 * by the end of a run, so the loops advance time in small slices and sample after each.
 */
#include "platform/vehicle/AIDriver.h"

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleFixture.h"
#include "platform/vehicle/WaypointContainer.h"
#include "support/MathPrinters.h"

namespace tv {
namespace {

using test::VehicleWorld;

// Measures along the ground only. The vectors are copies, so flattening them leaves the callers'
// positions alone.
float FlatDistance(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

TEST(AIDriverTest, ChaseCarReachesAParkedTarget) {
  VehicleWorld world;
  GameObject* target = world.Car("Car_1", {40, 1.2f, 60}, 90);
  GameObject* chaser = world.Car("Car_9", {0, 1.2f, 0}, 180);
  auto* ai = chaser->AddComponent<AIDriver>();
  ai->mode = AIMode::ChaseTarget;
  ai->targetChase = &target->transform();
  ai->derbyMode = true;
  ai->maximumSpeed = 50;
  float closest = 1e9f;
  // 150 steps of 0.2 s give the chase 30 s. The smallest distance is kept because the chaser may
  // bounce off or drive on after reaching its target.
  for (int i = 0; i < 30 * 5; ++i) {
    world.ctx.step(0.2);
    closest = std::min(
        closest, FlatDistance(chaser->transform().position(), target->transform().position()));
  }
  EXPECT_LT(closest, 5);
}

// Against a car parked at a wall: a plain chaser pins it there; one that backs off after each
// hit keeps coming back, but leaves room between the hits.
TEST(AIDriverTest, AChaserThatBacksOffAfterAHitDoesNotPinItsTarget) {
  // Returns the share of 500 frames, 10 s at 0.02 s each, in which the cars' centres are under 5 m
  // apart, and adds the number of back-offs to `hits`.
  auto pinned = [](float backOff, int* hits) {
    VehicleWorld world;
    world.Wall("Wall", {0, 1, 14}, {30, 3, 1});
    GameObject* target = world.Car("Car_1", {0, 1.2f, 10}, 90);
    GameObject* chaser = world.Car("Car_9", {0, 1.2f, -8}, 0);
    auto* ai = chaser->AddComponent<AIDriver>();
    ai->mode = AIMode::ChaseTarget;
    ai->targetChase = &target->transform();
    ai->derbyMode = true;
    ai->maximumSpeed = 45;
    ai->backOffAfterHit = backOff;
    int close = 0;
    bool wasBacking = false;
    for (int i = 0; i < 500; ++i) {
      world.ctx.frames(1);
      close += FlatDistance(chaser->transform().position(), target->transform().position()) < 5;
      // Counts only the change from not backing to backing, so a back-off lasting many frames is
      // one hit.
      if (ai->backingOff > 0 && !wasBacking) ++*hits;
      wasBacking = ai->backingOff > 0;
    }
    return close / 500.0f;
  };
  int plainHits = 0, politeHits = 0;
  float plain = pinned(0, &plainHits);
  float polite = pinned(1.5f, &politeHits);
  // With a back-off time of 0 no back-off starts, so this counter stays at 0 however often the
  // cars touch.
  EXPECT_EQ(plainHits, 0);
  EXPECT_GT(plain, 0.5f);
  EXPECT_GE(politeHits, 2);
  EXPECT_LT(polite, plain * 0.6f) << plain;
}

TEST(AIDriverTest, FollowsItsRouteRoundAndRound) {
  VehicleWorld world;
  GameObject* route = world.ctx.makeObject("Route");
  for (Vector3 p : {Vector3{0, 0, 40}, Vector3{40, 0, 40}, Vector3{40, 0, 0}, Vector3{0, 0, 0}})
    world.ctx.makeObject("P", &route->transform())->transform().localPosition = p;
  auto* container = route->AddComponent<WaypointContainer>();
  ASSERT_EQ(container->count(), 4);
  GameObject* car = world.Car("Car_5", {0, 1.2f, 5});
  auto* ai = car->AddComponent<AIDriver>();
  ai->waypointsContainer = container;
  ai->maximumSpeed = 45;
  ai->nextWaypointPassRadius = 6;
  std::vector<int> seen;
  for (int i = 0; i < 60 * 5 && ai->laps < 2; ++i) {
    world.ctx.step(0.2);
    // Notes the waypoint only when it changes, which turns up to 300 samples into the order of
    // visits.
    if (seen.empty() || seen.back() != ai->currentWaypoint) seen.push_back(ai->currentWaypoint);
  }
  EXPECT_EQ(ai->laps, 2);
  // Must stop the test when it fails: the next line reads five entries from `seen`.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(ai->currentWaypointTransform(), container->At(0));
}

// A car nosed against a wall: it backs out after its stuck time, then drives forward again when
// it is free (at speed) or, boxed in, when the stuck time runs out.
TEST(AIDriverTest, StuckCarsBackOutAndRecover) {
  struct Case {
    const char* what;
    bool derby;
    bool boxedIn;
    float reverseAt;  // s from the start of the push
    float forwardBy;  // s by which it drives forward again
  };
  const Case cases[] = {
      {"derby, free behind", true, false, 1, 3.5f},
      {"derby, boxed in", true, true, 1, 7.3f},
      {"road, free behind", false, false, 10, 13},
      {"road, boxed in", false, true, 10, 18.3f},
  };
  for (const Case& c : cases) {
    VehicleWorld world;
    // The car is 4.2 m long: a few centimetres to spare at each end.
    world.Wall("Front", {0, 1.5f, 2.65f}, {10, 3, 1});
    // The wall is 1 m thick, so its near face is at 2.65 - 0.5 = 2.15 m, against 2.1 m for half
    // the car.
    if (c.boxedIn) world.Wall("Back", {0, 1.5f, -2.65f}, {10, 3, 1});
    GameObject* beacon = world.ctx.makeObject("Beacon");
    beacon->transform().localPosition = {0, 0, 100};
    GameObject* car = world.Car("Car_4", {0, 1.2f, 0});
    auto* ai = car->AddComponent<AIDriver>();
    ai->mode = AIMode::ChaseTarget;
    ai->targetChase = &beacon->transform();
    ai->derbyMode = c.derby;
    ai->maximumSpeed = 60;
    auto* controller = car->GetComponent<CarController>();
    // The car settles for a second with its driver off, so that the push, and the times measured
    // below, start from the moment the driver is switched on.
    ai->SetEnabled(false);
    world.ctx.step(1);
    ai->SetEnabled(true);

    float reversedAt = -1, forwardAgainAt = -1;
    // Runs a second past the limit, to 4.5 s for a limit of 3.5, so a slightly late recovery is
    // still timed and reported.
    for (int frame = 1; frame * 0.02f < c.forwardBy + 1 && forwardAgainAt < 0; ++frame) {
      world.ctx.frames(1);
      float t = static_cast<float>(frame) * 0.02f;
      if (reversedAt < 0 && controller->direction() == -1) reversedAt = t;
      // Forward counts only once a reverse has been seen, since the car starts out pushing
      // forward.
      if (reversedAt >= 0 && controller->direction() == 1) forwardAgainAt = t;
    }
    EXPECT_NEAR(reversedAt, c.reverseAt, 0.35f) << c.what;
    ASSERT_GE(forwardAgainAt, 0) << c.what;
    EXPECT_LE(forwardAgainAt, c.forwardBy) << c.what;
    EXPECT_EQ(ai->stuckTime, 0) << c.what;
    if (c.boxedIn) {
      // A boxed-in car cannot pick up speed, so the rule's time limit is what ends its reversing.
      const AIDriver::StuckRule& rule = c.derby ? AIDriver::kDerbyStuck : AIDriver::kRoadStuck;
      EXPECT_NEAR(forwardAgainAt, rule.forwardAfter, 0.35f) << c.what;
    }
  }
}

TEST(AIDriverTest, OutOfArenaVolumesPutRoadCarsBackOnlyOffTheDerby) {
  for (bool derby : {false, true}) {
    VehicleWorld world;
    GameObject* route = world.ctx.makeObject("Route");
    for (Vector3 p : {Vector3{0, 0, 20}, Vector3{0, 0, 60}, Vector3{0, 0, 100}})
      world.ctx.makeObject("P", &route->transform())->transform().localPosition = p;
    auto* container = route->AddComponent<WaypointContainer>();
    GameObject* pit = world.ctx.makeObject("Pit");
    pit->tag = "collider";
    pit->transform().localPosition = {0, 1, 45};
    auto* box = pit->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {10, 3, 2};
    GameObject* car = world.Car("Car_4", {0, 1.2f, 0});
    auto* ai = car->AddComponent<AIDriver>();
    ai->waypointsContainer = container;
    ai->derbyMode = derby;
    ai->maximumSpeed = 50;
    world.ctx.step(6);
    float z = car->transform().position().z;
    if (derby) {
      // The volume reaches from z = 44 to 46, so 47 is beyond its far side.
      EXPECT_GT(z, 47) << "derby cars drive on through";
    } else {
      // Back at the last waypoint it passed, at rest at that moment.
      EXPECT_LT(z, 45) << "road cars go back to their route";
      // The last waypoint passed is at z = 20; this leaves a metre of slack.
      EXPECT_GT(z, 19);
    }
  }
}

}  // namespace
}  // namespace tv
