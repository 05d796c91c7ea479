/*
 * Runs an EngineSound component in a small simulated scene and checks the pitch, volume and play
 * state it leaves on the AudioSource of the same object. The tests set speed, throttle or volume
 * on the component, let the context advance time, and then read the source. Changes are gradual,
 * so values are compared only after enough simulated time, with a small tolerance.
 */
#include "platform/audio/EngineSound.h"

#include <gtest/gtest.h>

#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

class EngineSoundTest : public ::testing::Test {
 protected:
  EngineSoundTest() : engine(*ctx.makeObject("Car")->AddComponent<EngineSound>()) {}

  AudioSource& source() { return *engine.gameObject().GetComponent<AudioSource>(); }

  // Must stay declared before engine: members are built in declaration order, and the constructor
  // makes the car object through ctx.
  SceneTestContext ctx;
  EngineSound& engine;
};

TEST_F(EngineSoundTest, IdlesOnItsOwnLoopingEngineTone) {
  ASSERT_NE(engine.gameObject().GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(source().clip->name(), "engine");
  EXPECT_TRUE(source().loop);
  ctx.step(3);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().pitch, engine.idlePitch);
  EXPECT_FLOAT_EQ(source().volume, engine.idleVolume);
}

TEST_F(EngineSoundTest, PitchRisesWithSpeedAndGlidesThere) {
  // Zero lies below the idle pitch, so the first pass, at speed 0, also has something to exceed.
  float last = 0;
  for (float speed : {0.0f, 0.25f, 0.5f, 1.0f}) {
    engine.speed = speed;
    ctx.step(1);
    EXPECT_NEAR(source().pitch, engine.targetPitch(), 1e-3) << speed;
    EXPECT_GT(source().pitch, last) << speed;
    last = source().pitch;
  }
  EXPECT_NEAR(last, engine.topPitch, 1e-3);

  engine.speed = 0;
  ctx.frames(1);
  // One frame after the stop the pitch must still lie in the upper half of the range from idle to
  // top.
  EXPECT_GT(source().pitch, engine.idlePitch + 0.5f * (engine.topPitch - engine.idlePitch))
      << "a sudden stop does not snap the note down";
  engine.speed = 7;
  ctx.step(1);
  EXPECT_NEAR(source().pitch, engine.topPitch, 1e-3) << "speed is clamped to 1";
}

TEST_F(EngineSoundTest, ThrottleAndSpeedMakeItLouderAndTheSwitchSilencesIt) {
  engine.throttle = 1;
  ctx.step(1);
  const float underLoad = source().volume;
  EXPECT_GT(underLoad, engine.idleVolume);
  EXPECT_GT(source().pitch, engine.idlePitch);
  engine.speed = 1;
  ctx.step(1);
  EXPECT_NEAR(source().volume, engine.fullVolume, 1e-3);

  engine.volume = 0;
  ctx.step(2);
  EXPECT_NEAR(source().volume, 0, 1e-3);
  EXPECT_TRUE(source().isPlaying());
}

TEST_F(EngineSoundTest, StopsWithTheCarAndStartsAgainWithIt) {
  engine.gameObject().SetActive(false);
  EXPECT_FALSE(source().isPlaying());
  engine.gameObject().SetActive(true);
  EXPECT_TRUE(source().isPlaying());
}

}  // namespace
}  // namespace tv
