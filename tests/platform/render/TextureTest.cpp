#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace tv {
namespace {

// Every ground and wall the levels use has its own painted texture, with real detail, that
// tiles without a seam: its opposite edges are no further apart than neighbouring rows.
TEST(TextureTest, TheSurfaceTexturesArePaintedAndTileWithoutASeam) {
  for (std::string name : {"asphalt", "grass", "sand", "snow", "concrete", "metal"}) {
    auto texture = Texture::Builtin(name);
    ASSERT_TRUE(texture) << name;
    const auto& p = texture->pixels();
    int w = texture->width(), h = texture->height();
    ASSERT_EQ(p.size(), static_cast<size_t>(w * h * 4)) << name;
    auto luma = [&](int x, int y) {
      return static_cast<int>(p[static_cast<size_t>((y * w + x) * 4 + 1)]);
    };
    int lowest = 255, highest = 0;
    double seam = 0, inside = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        lowest = std::min(lowest, luma(x, y));
        highest = std::max(highest, luma(x, y));
      }
      seam += std::abs(luma(w - 1, y) - luma(0, y));
      inside += std::abs(luma(w / 2, y) - luma(w / 2 - 1, y));
    }
    EXPECT_GT(highest - lowest, 20) << name << " is flat";
    EXPECT_LT(seam, inside * 2.5 + h) << name << " shows a seam where it repeats";
  }
  EXPECT_FALSE(Texture::Builtin("marble"));
}

// Materials naming one picture share it, so that it is painted and uploaded once.
TEST(TextureTest, ABuiltInPictureIsSharedByEveryoneAskingForIt) {
  auto first = Texture::Builtin("asphalt");
  EXPECT_EQ(Texture::Builtin("asphalt"), first);
  EXPECT_NE(Texture::Builtin("grass"), first);
}

// After the upload a painted texture lets its pixels go; it still answers its size and paints
// the same picture again for whoever needs it.
TEST(TextureTest, AReleasedTexturePaintsItsPixelsAgainOnDemand) {
  int painted = 0;
  Texture texture("ramp", 4, 2, [&painted](int w, int h, std::vector<uint8_t>& rgba) {
    ++painted;
    for (int i = 0; i < w * h * 4; ++i) rgba[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  });
  const std::vector<uint8_t> first = texture.pixels();
  ASSERT_EQ(first.size(), 4u * 2u * 4u);
  EXPECT_EQ(first[5], 5);
  EXPECT_EQ(texture.pixels(), first);
  EXPECT_EQ(painted, 1) << "painted once while kept";

  const std::vector<uint8_t>& held = texture.pixels();
  texture.ReleasePixels();
  EXPECT_EQ(held.capacity(), 0u) << "the memory itself is handed back, not only emptied";
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(texture.pixels(), first);
  EXPECT_EQ(painted, 2);

  RenderTexture target("target", 8, 8);
  target.ReleasePixels();
  EXPECT_TRUE(target.pixels().empty());
  EXPECT_EQ(target.width(), 8);
}

}  // namespace
}  // namespace tv
