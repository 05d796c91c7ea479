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

}  // namespace
}  // namespace tv
