#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace tv {
namespace {

struct SizeCase {
  int drawn, baked;
};

class FontAtlasSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontAtlasSize, RoundsUpToTheNextOfSizesAnEighthApart) {
  EXPECT_EQ(Font::AtlasSize(GetParam().drawn), GetParam().baked) << GetParam().drawn;
}

INSTANTIATE_TEST_SUITE_P(Table, FontAtlasSize,
                         ::testing::Values(SizeCase{1, 4}, SizeCase{4, 4}, SizeCase{16, 16},
                                           SizeCase{17, 18}, SizeCase{45, 46}, SizeCase{46, 46},
                                           SizeCase{64, 64}, SizeCase{65, 72}, SizeCase{250, 256},
                                           SizeCase{900, 256}));

TEST(FontAtlasSizes, TextGrowingThroughEverySizeBakesFewAtlasesNeverSmallerNorMuchLarger) {
  std::set<int> baked;
  for (int drawn = 4; drawn <= 256; ++drawn) {
    int size = Font::AtlasSize(drawn);
    EXPECT_GE(size, drawn);
    EXPECT_LE(size, drawn + drawn / 8);
    EXPECT_EQ(Font::AtlasSize(size), size) << "a baked size is its own atlas";
    baked.insert(size);
  }
  EXPECT_LE(baked.size(), 40u);  // of the 253 sizes drawn
}

TEST(FontAtlasSizes, AnAtlasIsBakedAtItsRoundedSize) {
  Font* font = Font::Get(FontFace::Regular);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Atlas(43).pixelSize, 46);
  EXPECT_EQ(&font->Atlas(42), &font->Atlas(46));
}

// An atlas is no taller than its glyphs need: its blank rows would be texture memory too.
TEST(FontAtlasSizes, AnAtlasEndsBelowItsLowestGlyph) {
  Font* font = Font::Get(FontFace::Bold);
  ASSERT_NE(font, nullptr);
  for (int size : {16, 46, 90, 256}) {
    const FontAtlas& atlas = font->Atlas(size);
    int lowest = 0;
    for (const BakedGlyph& g : atlas.glyphs) lowest = std::max<int>(lowest, g.y1);
    EXPECT_LT(lowest, atlas.height) << size;
    EXPECT_LE(atlas.height, lowest + 2) << size;
    EXPECT_EQ(font->Coverage(atlas).size(), static_cast<size_t>(atlas.width * atlas.height));
  }
}

// The bitmap goes once the graphics card has it; the glyph boxes stay, and a second upload (a
// window opened again) gets the very same bitmap baked anew.
TEST(FontAtlasSizes, AReleasedBitmapIsBakedAgainTheSame) {
  Font* font = Font::Get(FontFace::Bold);
  ASSERT_NE(font, nullptr);
  const FontAtlas& atlas = font->Atlas(61);
  EXPECT_EQ(atlas.font, font);
  const std::vector<uint8_t> first = font->Coverage(atlas);
  ASSERT_EQ(first.size(), static_cast<size_t>(atlas.width * atlas.height));
  const BakedGlyph a = atlas.Glyph('A');
  EXPECT_GT(a.x1, a.x0);
  // The glyph's box holds ink.
  bool ink = false;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x) ink = ink || first[static_cast<size_t>(y * atlas.width + x)];
  EXPECT_TRUE(ink);

  font->ReleaseCoverage(atlas);
  font->ReleaseCoverage(atlas);
  EXPECT_EQ(font->Coverage(atlas), first);
  EXPECT_EQ(atlas.Glyph('A').x0, a.x0);
  EXPECT_EQ(&font->Atlas(61), &atlas);
}

}  // namespace
}  // namespace tv
