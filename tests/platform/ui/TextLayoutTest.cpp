/*
 * Checks how a text is broken into lines and placed in a rectangle, and how its UTF-8 bytes are
 * decoded. The layout tests make a Text component, build a TextLayout from it with a rectangle and
 * a scale, then read its lines, width and glyph quads. Positions allow some slack, since a glyph's
 * ink does not fill its line or its advance exactly.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// The box around all glyph quads. It starts inverted so that the first quad sets every side; a
// layout without quads returns it inverted.
Bounds Ink(const TextLayout& layout) {
  Bounds b;
  for (const GlyphQuad& q : layout.quads()) {
    b.x0 = std::min(b.x0, q.x0), b.y0 = std::min(b.y0, q.y0);
    b.x1 = std::max(b.x1, q.x1), b.y1 = std::max(b.y1, q.y1);
  }
  return b;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  Text& MakeText(const std::string& s, TextAnchor alignment) {
    auto* text = ctx.makeObject("Label")->AddComponent<Text>();
    text->text = s;
    text->fontSize = 30;
    text->alignment = alignment;
    return *text;
  }

  SceneTestContext ctx;
  // Centred on the origin, so centred text is expected around 0 on both axes.
  const UiRect rect{-300, -100, 600, 200};
};

struct AlignCase {
  TextAnchor alignment;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom
  friend void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << EnumNames<TextAnchor>::names[static_cast<size_t>(c.alignment)];
  }
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, TheLineSitsWhereTheAlignmentSays) {
  const AlignCase& c = GetParam();
  TextLayout layout(MakeText("Level 12", c.alignment), rect, 1.5f);
  ASSERT_NE(layout.atlas(), nullptr);
  // Font size 30 at scale 1.5 is drawn at 45 pixels.
  EXPECT_EQ(layout.atlas()->pixelSize, Font::AtlasSize(45));  // baked near the drawn size
  Bounds ink = Ink(layout);
  float w = layout.width();
  ASSERT_GT(w, 60);
  // The line's expected start: -300, half its width left of 0, or its width short of 300.
  float left = c.column == 0 ? rect.x : c.column == 1 ? -w / 2 : rect.xMax() - w;
  EXPECT_NEAR(ink.x0, left, 4);
  EXPECT_LE(ink.x1, left + w + 1);
  // The ink of "Level 12" stays within a line's height of the edge or the middle it hugs.
  float edge = c.row == 0 ? ink.y1 : c.row == 1 ? (ink.y0 + ink.y1) / 2 : ink.y0;
  float want = c.row == 0 ? rect.yMax() : c.row == 1 ? 0 : rect.y;
  EXPECT_NEAR(edge, want, 12);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::UpperRight, 2, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{TextAnchor::LowerCenter, 1, 2},
                                           AlignCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextLayoutTest, LongLinesWrapAtSpacesAndBreaksAreKept) {
  Text& text =
      MakeText("Watch a video to unlock the next level now\nThanks", TextAnchor::UpperLeft);
  TextLayout wrapped(text, {0, 0, 300, 400}, 1);
  // The first sentence needs at least two lines and the kept break adds one. The exact count
  // depends on the font's widths. Stopping here also keeps back() off an empty list.
  ASSERT_GE(wrapped.lines().size(), 3u);
  EXPECT_EQ(wrapped.lines().back(), U"Thanks");
  EXPECT_LE(wrapped.width(), 300);
  // Without wrapping, only the newline splits the text.
  text.wrap = false;
  EXPECT_EQ(TextLayout(text, {0, 0, 300, 400}, 1).lines().size(), 2u);
}

TEST(TextLayoutDecodeTest, ReadsUtf8AndMarksWhatItCannotRead) {
  EXPECT_EQ(TextLayout::Decode("Zürich"), U"Zürich");
  // C3 opens a two-byte character whose second byte is absent.
  EXPECT_EQ(TextLayout::Decode("\xC3"), U"?");
  // FF never occurs in UTF-8. The literal is in two pieces because "\xFFb" would take the b as
  // another hex digit.
  EXPECT_EQ(TextLayout::Decode("a\xFF"
                               "b"),
            U"a?b");
  EXPECT_EQ(TextLayout::Decode("€"), U"€");  // decoded; drawn as '?', outside the atlas
}

}  // namespace
}  // namespace tv
