/*
 * Steps a scene holding one ParticleEmitter and checks how many particles live, how they age and
 * move, and when the emitter is listed for drawing. Make adds the emitter to a new object in ctx,
 * which must outlive the returned reference; a test then sets further fields before stepping.
 */
#include "platform/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/Graphics.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitter& Make(float rate, float lifetime) {
    auto* e = ctx.makeObject("Smoke")->AddComponent<ParticleEmitter>();
    e->rate = rate;
    e->lifetime = lifetime;
    return *e;
  }
  SceneTestContext ctx;
};

TEST_F(ParticleEmitterTest, KeepsRateTimesLifetimeAliveOnceRunning) {
  ParticleEmitter& smoke = Make(20, 1.5f);
  ctx.step(5);
  // 20 a second living 1.5 s gives 20 x 1.5 = 30; 5 s is long enough for births and deaths to
  // balance.
  EXPECT_NEAR(static_cast<double>(smoke.particles().size()), 30, 2);
  for (const auto& p : smoke.particles()) EXPECT_LT(p.age, 1.5f);
}

TEST_F(ParticleEmitterTest, ABurstWithALimitedDurationDiesOut) {
  ParticleEmitter& blast = Make(0, 1);
  blast.burst = 40;
  blast.duration = 0.1f;
  blast.Play();
  ctx.step(0.1);
  EXPECT_EQ(blast.particles().size(), 40u);
  // With rate 0 the burst is the sole source, and 1.3 s in total is past its lifetime of 1 s.
  ctx.step(1.2);
  EXPECT_TRUE(blast.particles().empty());
  EXPECT_FALSE(blast.emitting());
}

TEST_F(ParticleEmitterTest, SizeAndColourFollowTheParticlesAge) {
  ParticleEmitter& fire = Make(10, 2);
  fire.startSize = 1;
  fire.endSize = 3;
  fire.startColor = {1, 0.5f, 0, 1};
  fire.endColor = {0, 0, 0, 0};
  EXPECT_FLOAT_EQ(fire.SizeAt(0), 1);
  EXPECT_FLOAT_EQ(fire.SizeAt(1), 2);
  // The argument is an age in seconds: 1 of 2 is halfway, giving 1 + (3 - 1) x 0.5 = 2, while 5 is
  // past the lifetime and stays at the end size.
  EXPECT_FLOAT_EQ(fire.SizeAt(5), 3);
  EXPECT_FLOAT_EQ(fire.ColorAt(1).g, 0.25f);
  EXPECT_FLOAT_EQ(fire.ColorAt(1).a, 0.5f);
}

TEST_F(ParticleEmitterTest, GravityPullsAndTheGameRandomSourceIsUntouched) {
  Engine::Current().random().Seed(7);
  float expected = Random::value();
  // Seeding again rewinds the source, so the last check fails if the emitter drew even one number
  // from it.
  Engine::Current().random().Seed(7);
  ParticleEmitter& smoke = Make(50, 2);
  smoke.speed = 0;
  smoke.gravity = {0, 2, 0};
  ctx.step(1);
  ASSERT_FALSE(smoke.particles().empty());
  // Speed is 0, so the rise comes from gravity, which points up here: after nearly 1 s about 0.5 x
  // 2 x 1 = 1.
  EXPECT_GT(smoke.particles().front().position.y, 0.5f);
  EXPECT_FLOAT_EQ(Random::value(), expected);
}

TEST_F(ParticleEmitterTest, OnlyLiveEmittersAreListedForDrawing) {
  ParticleEmitter& smoke = Make(10, 1);
  auto& listed = Engine::Current().graphics().emitters.all();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), &smoke), 1);
  smoke.gameObject().SetActive(false);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), &smoke), 0);
  EXPECT_TRUE(smoke.particles().empty());
}

}  // namespace
}  // namespace tv
