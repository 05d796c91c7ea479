/*
 * Plays constant-valued clips through AudioSource in a simulated scene and checks both sides of
 * it: what the source says through isPlaying, and what the mixer holds and puts out. Stepping the
 * context moves the sounds along, so ends are tested by stopping just short of a clip's length and
 * then stepping over it. Since every sample has the same value, one mixed sample is enough to read
 * the volume in effect.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

class AudioSourceTest : public ::testing::Test {
 protected:
  // A clip of `seconds` at the mixer's rate, every sample `value`.
  static std::shared_ptr<AudioClip> Clip(double seconds, float value = 0.5f) {
    return std::make_shared<AudioClip>(
        "test", Mixer::kSampleRate,
        std::vector<float>(static_cast<size_t>(seconds * Mixer::kSampleRate), value));
  }

  AudioSource& MakeSource(double seconds) {
    auto* source = ctx.makeObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Clip(seconds);
    return *source;
  }

  // Counts voices in the mixer itself, so a voice left running by a source that claims to be
  // stopped would show.
  int Sounding() {
    int count = 0;
    for (int v = 0; v < Mixer::kVoices; ++v) count += ctx.engine().audio().mixer().Sounding(v);
    return count;
  }

  // The first frame of the next mixed block, after one block to let volume changes settle.
  float Mixed() {
    std::vector<float> block(2 * 256);
    ctx.engine().audio().mixer().Mix(block.data(), 256);
    ctx.engine().audio().mixer().Mix(block.data(), 256);
    return block[0];
  }

  SceneTestContext ctx;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthOverPitchAndALoopUntilStopped) {
  AudioSource& shot = MakeSource(0.4);
  shot.Play();
  EXPECT_TRUE(shot.isPlaying());
  ctx.step(0.38);
  EXPECT_TRUE(shot.isPlaying());
  ctx.step(0.02);
  EXPECT_FALSE(shot.isPlaying());

  // At double pitch the 0.4 second clip lasts 0.4 / 2 = 0.2 seconds, which the steps of 0.18 and
  // 0.02 bracket.
  shot.pitch = 2;
  shot.Play();
  ctx.step(0.18);
  EXPECT_TRUE(shot.isPlaying());
  ctx.step(0.02);
  EXPECT_FALSE(shot.isPlaying());

  AudioSource& loop = MakeSource(0.1);
  loop.loop = true;
  loop.Play();
  ctx.step(1);
  EXPECT_TRUE(loop.isPlaying());
  loop.Stop();
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_EQ(Sounding(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndNeedsAClipAndAnActiveSource) {
  AudioSource& source = MakeSource(0.4);
  source.Play();
  ctx.step(0.3);
  source.Play();
  // 0.6 seconds have passed since the first Play, more than the clip's 0.4, but only 0.3 since the
  // second. The restart also leaves one voice, not two.
  ctx.step(0.3);
  EXPECT_TRUE(source.isPlaying()) << "the second Play started from the top";
  EXPECT_EQ(Sounding(), 1);

  source.Stop();
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.isPlaying());

  source.clip = Clip(1);
  source.gameObject().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Sounding(), 0);
}

TEST_F(AudioSourceTest, DisablingDestroyingOrChangingTheClipStopsTheVoice) {
  AudioSource& disabled = MakeSource(5);
  AudioSource& hidden = MakeSource(5);
  AudioSource& destroyed = MakeSource(5);
  AudioSource& reclipped = MakeSource(5);
  for (AudioSource* s : {&disabled, &hidden, &destroyed, &reclipped}) s->Play();
  ctx.frames(1);
  EXPECT_EQ(Sounding(), 4);

  disabled.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  Destroy(&destroyed.gameObject());
  reclipped.clip = Clip(5);
  // A new clip is a plain assignment, so the source gets a frame to notice it. The destroyed
  // source is checked only through the voice count, as its reference may no longer be used.
  ctx.frames(1);
  EXPECT_FALSE(disabled.isPlaying());
  EXPECT_FALSE(hidden.isPlaying());
  EXPECT_FALSE(reclipped.isPlaying());
  EXPECT_EQ(Sounding(), 0);
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndAgainWhenReenabled) {
  auto* object = ctx.makeObject("Music");
  // Inactive while it is set up, so that the clip and playOnAwake are in place when activation
  // wakes the source.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = Clip(5);
  source->playOnAwake = true;
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheMixerTakesVolumeMuteAndMasterAtTheEndOfTheFrame) {
  AudioSource& source = MakeSource(5);
  source.Play();
  EXPECT_FLOAT_EQ(Mixed(), 0.5f);

  source.volume = 0.5f;
  ctx.engine().masterVolume = 0.5f;
  EXPECT_FLOAT_EQ(Mixed(), 0.5f) << "not before the frame ends";
  ctx.frames(1);
  // Sample, source volume and master volume multiply: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(Mixed(), 0.125f);

  source.mute = true;
  ctx.frames(1);
  EXPECT_EQ(Mixed(), 0);
  EXPECT_TRUE(source.isPlaying());

  AudioListener::SetVolume(7);
  // Out-of-range volumes are clamped: 7 becomes 1.
  EXPECT_EQ(ctx.engine().masterVolume, 1);
}

TEST_F(AudioSourceTest, SoundsFollowRealTimeAndHoldWhileTheAppIsAway) {
  AudioSource& source = MakeSource(0.4);
  source.Play();
  Time::SetTimeScale(0);
  ctx.step(0.4);
  EXPECT_FALSE(source.isPlaying()) << "a stopped game clock does not hold sounds";

  source.Play();
  ctx.step(0.2);
  ctx.engine().SetApplicationPaused(true);
  ctx.step(5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(Mixed(), 0);
  ctx.engine().SetApplicationPaused(false);
  // The five seconds away do not count: 0.2 before and 0.18 after make 0.38 of the 0.4 second
  // clip, and the last 0.02 ends it.
  ctx.step(0.18);
  EXPECT_TRUE(source.isPlaying());
  ctx.step(0.02);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheOldestVoiceGivesWayWhenAllAreBusy) {
  std::vector<AudioSource*> sources;
  // The <= makes one source more than there are voices. A frame after each Play keeps their ages
  // distinct, so it is the first that loses its voice.
  for (int i = 0; i <= Mixer::kVoices; ++i) {
    sources.push_back(&MakeSource(5));
    sources.back()->Play();
    ctx.frames(1);
  }
  EXPECT_FALSE(sources.front()->isPlaying());
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_TRUE(sources.back()->isPlaying());
  EXPECT_EQ(Sounding(), Mixer::kVoices);
}

}  // namespace
}  // namespace tv
