/*
 * Checks a derby rocket's flight and its end. After SetUp it first slides to one side, with
 * checkMove false, then homes on the target with checkMove true. Explode stops the flight, swaps
 * the model for the blast and removes the whole object after a delay.
 */
#include "modes/derby/Rocket.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

TEST(RocketTest, MovesToItsSideInWorldAxesWhateverTheHeadingThenHomes) {
  SceneTestContext ctx;
  GameObject* shot = ctx.makeObject("Rocket");
  shot->transform().SetPosition({10, 2, 5});
  // Turned a quarter so that a slide in the rocket's own axes would show: it would trade x for z
  // and miss the position expected below.
  shot->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  shot->AddComponent<BoxCollider>()->isTrigger = true;
  auto* rocket = shot->AddComponent<Rocket>();
  GameObject* target = ctx.makeObject("Target");
  target->transform().SetPosition({10, 2, 60});
  ctx.frames(1);
  rocket->SetUp(target, false);
  ctx.step(0.2);
  // From (10, 2, 5) the slide has added 1.1, -0.35 and 0.3 along the world axes in 0.2 s.
  Vector3 at = shot->transform().position();
  EXPECT_NEAR(at.x, 11.1f, 1e-3);
  EXPECT_NEAR(at.y, 1.65f, 1e-3);
  EXPECT_NEAR(at.z, 5.3f, 1e-3);
  EXPECT_FALSE(rocket->checkMove);
  ctx.step(0.6);
  EXPECT_TRUE(rocket->checkMove);
  float before = Vector3::Distance(shot->transform().position(), target->transform().position());
  ctx.step(0.5);
  float after = Vector3::Distance(shot->transform().position(), target->transform().position());
  EXPECT_NEAR(before - after, 15, 0.5);  // 30 m/s straight at it
}

TEST(RocketTest, ExplodesOnceAndIsGoneASecondLater) {
  SceneTestContext ctx;
  GameObject* shot = ctx.makeObject("Rocket");
  auto* box = shot->AddComponent<BoxCollider>();
  auto* rocket = shot->AddComponent<Rocket>();
  rocket->rocket = ctx.makeObject("Model", &shot->transform());
  GameObject* blast = ctx.makeObject("Explode", &shot->transform());
  blast->SetActive(false);
  rocket->explode = blast;
  ctx.frames(1);
  rocket->Explode();
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(rocket->rocket->activeSelf());
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_FALSE(rocket->checkMove);
  // The Ref turns empty when the object is destroyed, so it can still be asked afterwards, unlike
  // the raw pointer.
  Ref<GameObject> alive(shot);
  ctx.step(0.9);
  EXPECT_TRUE(alive);
  ctx.step(0.2);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace tv
