#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

// Clips are kept in 16 bits: every level made comes back within one step, full scale and
// beyond clip to the loudest level, and binary fractions stay exact.
TEST(AudioClipTest, SixteenBitSamplesKeepTheLevelsMade) {
  struct Case {
    float made, heard;
  };
  const Case cases[] = {
      {0, 0},
      {0.5f, 0.5f},
      {-0.5f, -0.5f},
      {0.125f, 0.125f},
      {-1, -1},
      {1, 32767 / 32768.0f},
      {1.5f, 32767 / 32768.0f},
      {-2, -1},
      {0.3f, 0.3f},
      {-0.7071f, -0.7071f},
      {1e-6f, 0},
  };
  std::vector<float> made;
  for (const Case& c : cases) made.push_back(c.made);
  AudioClip clip("levels", 48000, made);
  ASSERT_EQ(clip.samples().size(), made.size());
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_NEAR(AudioClip::Level(clip.samples()[i]), cases[i].heard, 0.5f / 32768)
        << "made " << cases[i].made;
  EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(made.size()) / 48000);
}

TEST(AudioClipTest, AClipMadeOnFirstUseIsMadeOnce) {
  int made = 0;
  AudioClip clip("later", 1000, [&made] {
    ++made;
    return std::vector<float>(1000, 0.25f);
  });
  EXPECT_EQ(made, 0);
  EXPECT_DOUBLE_EQ(clip.length(), 1.0);
  EXPECT_EQ(AudioClip::Level(clip.samples()[999]), 0.25f);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace tv
