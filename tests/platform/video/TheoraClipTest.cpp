/*
 * Opens each shipped Ogg clip, checks its size, frame rate and frame count, and looks at two
 * pixels to prove that the colour channels come out in the right order. A second test feeds Open
 * text, an empty file, a truncated clip and a missing path, and wants a refusal with a reason each
 * time.
 */
#include "platform/video/TheoraClip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/TempDir.h"

namespace tv {
namespace {

const std::filesystem::path kVideos =
    std::filesystem::path(TARVELO_SOURCE_DATA_DIR) / "resources" / "Videos";

TEST(TheoraClip, DecodesTheShippedClipsFrameByFrame) {
  for (const char* name : {"offroad", "parking", "drift"}) {
    TheoraClip clip;
    std::string why;
    ASSERT_TRUE(clip.Open(kVideos / (std::string(name) + ".ogv"), why)) << name << ": " << why;
    EXPECT_EQ(clip.width(), 160);
    EXPECT_EQ(clip.height(), 90);
    EXPECT_DOUBLE_EQ(clip.framesPerSecond(), 12);
    // Open already leaves the first frame decoded, so the count starts at 1: 35 successful
    // NextFrame calls make 36, three seconds at 12 frames per second.
    int frames = 1;
    while (clip.NextFrame()) ++frames;
    EXPECT_EQ(frames, 36) << name;
    clip.Rewind();
    EXPECT_TRUE(clip.NextFrame()) << "plays again from the start";
  }
  // The off-road clip: blue sky at the top, brown ground at the bottom.
  TheoraClip clip;
  std::string why;
  ASSERT_TRUE(clip.Open(kVideos / "offroad.ogv", why));
  const auto& f = clip.frame();
  EXPECT_GT(f[2], f[0] + 60) << "sky: blue over red";
  // Row 89, column 5, four bytes a pixel: (14240 + 5) * 4 = 56980, with red at offset 0 and blue
  // at offset 2.
  size_t bottom = (89u * 160u + 5u) * 4u;
  EXPECT_GT(f[bottom], f[bottom + 2] + 30) << "ground: red over blue";
}

TEST(TheoraClip, RefusesWhatDoesNotDecode) {
  TempDir dir;
  std::ofstream(dir / "text.ogv") << "this is not a video";
  std::ofstream(dir / "empty.ogv");
  std::string broken;
  {
    std::ifstream in(kVideos / "drift.ogv", std::ios::binary);
    broken.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    broken.resize(200);  // the first header page only
  }
  std::ofstream(dir / "cut.ogv", std::ios::binary) << broken;
  for (const char* name : {"text.ogv", "empty.ogv", "cut.ogv", "missing.ogv"}) {
    TheoraClip clip;
    std::string why;
    EXPECT_FALSE(clip.Open(dir / name, why)) << name;
    EXPECT_FALSE(why.empty()) << name;
    EXPECT_FALSE(clip.NextFrame()) << name;
  }
}

}  // namespace
}  // namespace tv
