/*
 * Plays small synthetic clips through a Mixer and checks the interleaved stereo frames it writes.
 * The tests start clips on numbered voices with a volume, a pitch and a loop flag, then pull
 * frames through MixLeft, which also checks that both channels agree. Playback positions carry
 * over from one pull to the next, so the order and size of the pulls matter in each test.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <ostream>
#include <vector>

namespace tv {
namespace {

constexpr int kRate = 1000;  // a slow mixer keeps the buffers small

std::shared_ptr<AudioClip> Constant(float value, size_t frames) {
  return std::make_shared<AudioClip>("constant", kRate, std::vector<float>(frames, value));
}

// 0, 1/8, 2/8, ... (exact in 16 bits) so that a frame's value says which clip sample it came
// from: at volume 0.8, sample k plays as k / 10.
std::shared_ptr<AudioClip> Ramp(size_t frames) {
  std::vector<float> samples(frames);
  std::iota(samples.begin(), samples.end(), 0.0f);
  for (float& s : samples) s /= 8;
  return std::make_shared<AudioClip>("ramp", kRate, std::move(samples));
}

// The left channel of `frames` mixed frames; the right one must match it.
std::vector<float> MixLeft(Mixer& mixer, int frames) {
  // The buffer holds two floats per frame. It starts at -99, far outside full scale, so a frame
  // that Mix left unwritten cannot pass for silence.
  std::vector<float> out(2 * static_cast<size_t>(frames), -99.0f);
  mixer.Mix(out.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
    left.push_back(out[2 * i]);
  }
  return left;
}

struct VolumeCase {
  const char* name;
  float source;
  float master;
  // The expected product after clamping. For loud_source_clamped, source 4 counts as 1 and master
  // is 0.5, so the gain is 0.5 and a clip of 0.5 plays at 0.25.
  float gain;
  friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
};

class MixerVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolumeTest, ScalesBySourceTimesMasterEachClampedToOne) {
  Mixer mixer(kRate);
  auto clip = Constant(0.5f, 100);
  mixer.SetMasterVolume(GetParam().master);
  mixer.Start(0, *clip, {GetParam().source, 1, false});
  for (float sample : MixLeft(mixer, 10)) EXPECT_FLOAT_EQ(sample, 0.5f * GetParam().gain);
}

INSTANTIATE_TEST_SUITE_P(Rules, MixerVolumeTest,
                         ::testing::Values(VolumeCase{"full", 1, 1, 1},
                                           VolumeCase{"half_source", 0.5f, 1, 0.5f},
                                           VolumeCase{"source_times_master", 0.5f, 0.5f, 0.25f},
                                           VolumeCase{"master_zero_mutes", 1, 0, 0},
                                           VolumeCase{"source_zero_mutes", 0, 1, 0},
                                           VolumeCase{"loud_source_clamped", 4, 0.5f, 0.5f},
                                           VolumeCase{"negative_source_silent", -1, 1, 0},
                                           VolumeCase{"loud_master_clamped", 0.5f, 3, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MixerTest, SumsVoicesAndClampsTheSumToFullScale) {
  Mixer mixer(kRate);
  auto quiet = Constant(0.25f, 100);
  auto loud = Constant(0.8f, 100);
  mixer.Start(0, *quiet, {});
  mixer.Start(7, *quiet, {});
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.5f);
  mixer.Start(7, *loud, {});  // replaces what voice 7 played
  // Voice 0 still adds 0.25 to the new 0.8. The sum of 1.05 is cut to 1.0.
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 1.0f);
  mixer.Start(3, *loud, {});
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 1.0f);
}

TEST(MixerTest, VolumeChangesGlideOverOneBlockThenHold) {
  Mixer mixer(kRate);
  auto clip = Constant(1, 1000);
  mixer.Start(0, *clip, {1, 1, false});
  mixer.Set(0, {0, 1, false});
  // The ten frames of this one Mix call are the block over which the volume falls from 1 to 0, so
  // each frame must be lower than the one before.
  auto glide = MixLeft(mixer, 10);
  for (size_t i = 1; i < glide.size(); ++i) EXPECT_LT(glide[i], glide[i - 1]);
  EXPECT_GT(glide.front(), 0.5f);
  EXPECT_NEAR(glide.back(), 0, 1e-6);
  for (float sample : MixLeft(mixer, 10)) EXPECT_EQ(sample, 0);
  EXPECT_TRUE(mixer.Sounding(0)) << "a silent voice still plays";
}

TEST(MixerTest, OneShotEndsAtItsLastSampleWhileALoopWrapsAround) {
  Mixer mixer(kRate);
  auto clip = Ramp(4);
  mixer.Start(0, *clip, {0.8f, 1, false});
  auto once = MixLeft(mixer, 6);
  // Sample 3 is 3/8, and 3/8 times 0.8 is 0.3. The clip has four samples, so frames 4 and 5 lie
  // past its end and must be zero.
  EXPECT_FLOAT_EQ(once[3], 0.3f);
  EXPECT_EQ(once[4], 0);
  EXPECT_EQ(once[5], 0);
  EXPECT_FALSE(mixer.Sounding(0));

  mixer.Start(1, *clip, {0.8f, 1, true});
  auto looped = MixLeft(mixer, 10);
  const std::vector<float> expected{0, 0.1f, 0.2f, 0.3f, 0, 0.1f, 0.2f, 0.3f, 0, 0.1f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(looped[i], expected[i]) << i;
  EXPECT_TRUE(mixer.Sounding(1));
}

TEST(MixerTest, PitchSetsTheRateAndReadsBetweenSamples) {
  Mixer mixer(kRate);
  auto clip = Ramp(8);
  mixer.Start(0, *clip, {0.8f, 2, false});
  auto fast = MixLeft(mixer, 5);
  EXPECT_FLOAT_EQ(fast[1], 0.2f);
  // At pitch 2, frame 3 reads sample 6, which plays as 0.6. Frame 4 would read sample 8, one past
  // the end.
  EXPECT_FLOAT_EQ(fast[3], 0.6f);
  EXPECT_EQ(fast[4], 0) << "twice as fast ends in half the frames";

  // Starting voice 0 again rewinds it, so each part of this test counts its frames from sample 0.
  mixer.Start(0, *clip, {0.8f, 0.5f, false});
  auto slow = MixLeft(mixer, 4);
  // Frame 1 falls at position 0.5, halfway between 0 and 0.1, and frame 3 at 1.5, halfway between
  // 0.1 and 0.2.
  EXPECT_FLOAT_EQ(slow[1], 0.05f);
  EXPECT_FLOAT_EQ(slow[3], 0.15f);

  mixer.Start(0, *clip, {0.8f, 10, false});
  // With the clamp, frame 1 reads sample 3. A pitch of 10 would have run past the eight samples
  // and given 0.
  EXPECT_FLOAT_EQ(MixLeft(mixer, 2)[1], 0.3f) << "pitch is clamped to 3";
}

TEST(MixerTest, APausedMixerIsSilentAndResumesWhereItStopped) {
  Mixer mixer(kRate);
  auto clip = Ramp(8);
  mixer.Start(0, *clip, {0.8f, 1, false});
  MixLeft(mixer, 2);
  mixer.SetPaused(true);
  // Twenty frames exceed the six samples left, so a voice that kept advancing during the pause
  // would have ended by now.
  for (float sample : MixLeft(mixer, 20)) EXPECT_EQ(sample, 0);
  EXPECT_TRUE(mixer.Sounding(0));
  mixer.SetPaused(false);
  // Two frames were played before the pause, so the next one is sample 2.
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.2f);
}

TEST(MixerTest, AStoppedVoiceFallsSilentAtOnce) {
  Mixer mixer(kRate);
  auto clip = Constant(0.5f, 100);
  mixer.Start(5, *clip, {1, 1, true});
  mixer.Stop(5);
  EXPECT_FALSE(mixer.Sounding(5));
  for (float sample : MixLeft(mixer, 10)) EXPECT_EQ(sample, 0);
  // Voice numbers run from 0 to kVoices - 1, so kVoices itself is the first one rejected.
  EXPECT_THROW(mixer.Stop(Mixer::kVoices), std::out_of_range);
}

TEST(MixerTest, ConvertsAClipOfAnotherRate) {
  Mixer mixer(kRate);
  AudioClip half("half", kRate / 2, {0, 0.125f, 0.25f, 0.375f});
  // The clip runs at 500 samples a second against the mixer's 1000, so each frame advances half a
  // sample: frame 1 lies between samples 0 and 1, and frame 6 is exactly sample 3.
  mixer.Start(0, half, {0.8f, 1, false});
  auto out = MixLeft(mixer, 9);
  EXPECT_FLOAT_EQ(out[1], 0.05f);
  EXPECT_FLOAT_EQ(out[6], 0.3f);
  EXPECT_EQ(out[8], 0) << "four samples at half the rate last eight frames";
}

}  // namespace
}  // namespace tv
