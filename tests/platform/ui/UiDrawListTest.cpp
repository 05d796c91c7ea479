#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

std::shared_ptr<Sprite> Picture(const char* name) {
  return std::make_shared<Sprite>(name, 2, 2, std::vector<uint8_t>(16, 255));
}

// Each batch is one draw: neighbours drawing from one picture share one, and a change of
// picture or of clip rectangle starts the next, in drawing order.
TEST(UiDrawListTest, NeighboursSharingAPictureAndClipShareABatch) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  auto a = Picture("A"), b = Picture("B");
  struct Item {
    std::shared_ptr<Sprite> sprite;
    bool clipped;
  };
  const std::vector<Item> items = {{a, false},       {a, false}, {nullptr, false},
                                   {nullptr, false}, {a, false}, {b, false},
                                   {b, true},        {b, true},  {a, true}};
  // The clipped ones come last, inside a scrolling view made when the first of them comes.
  RectTransform* view = nullptr;
  float x = 10;
  for (const Item& item : items) {
    if (item.clipped && !view) {
      view = &ui.Element("View", {0.5f, 0.5f, 0}, {}, {400, 300, 0});
      view->gameObject().AddComponent<ScrollRect>();
    }
    RectTransform& rt = ui.Element("Item", {0, 0, 0}, {x, 10, 0}, {20, 20, 0},
                                   item.clipped ? &view->transform() : nullptr);
    rt.gameObject().AddComponent<Image>()->sprite = item.sprite;
    x += 30;
  }

  UiDrawList list;
  list.Build(ctx.engine().world(), 1280, 720);
  struct Expected {
    Sprite* sprite;
    bool clipped;
    size_t images;
  };
  const std::vector<Expected> expected = {{a.get(), false, 2}, {nullptr, false, 2},
                                          {a.get(), false, 1}, {b.get(), false, 1},
                                          {b.get(), true, 2},  {a.get(), true, 1}};
  ASSERT_EQ(list.batches().size(), expected.size());
  size_t first = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const UiBatch& batch = list.batches()[i];
    EXPECT_EQ(batch.texture.sprite.get(), expected[i].sprite);
    EXPECT_EQ(batch.scissor.has_value(), expected[i].clipped);
    EXPECT_EQ(batch.first, first) << "batches follow one another";
    EXPECT_EQ(batch.count, expected[i].images * 6) << "two triangles an image";
    first += batch.count;
  }
  EXPECT_EQ(first, list.vertices().size());
}

// A plain opaque rectangle hides what is drawn before it: a plain shade behind it keeps only
// the bands around it, and it takes nothing from a picture, nor does a see-through one.
TEST(UiDrawListTest, APlainOpaqueRectangleLeavesOutThePlainOnesItHides) {
  struct Case {
    const char* name;
    float bodyAlpha;
    bool pictureShade;
    size_t shadeVertices;
  };
  const Case cases[] = {{"opaque body", 1, false, 24},
                        {"see-through body", 0.9f, false, 6},
                        {"picture shade", 1, true, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTestContext ctx;
    UiScene ui(ctx);
    RectTransform& shade = ui.Element("Shade", {0.5f, 0.5f, 0}, {}, {1280, 720, 0});
    auto* shadeImage = shade.gameObject().AddComponent<Image>();
    shadeImage->color = {0, 0, 0, 0.6f};
    if (c.pictureShade) shadeImage->sprite = Picture("P");
    RectTransform& body = ui.Element("Body", {0.5f, 0.5f, 0}, {}, {620, 420, 0});
    body.gameObject().AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, c.bodyAlpha};

    UiDrawList list;
    list.Build(ctx.engine().world(), 1280, 720);
    // The body is drawn last, whole; the shade's parts come before it.
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), c.shadeVertices + 6);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = c.shadeVertices; i < v.size(); ++i) {
      EXPECT_FLOAT_EQ(v[i].a, c.bodyAlpha);
      x0 = std::min(x0, v[i].x), y0 = std::min(y0, v[i].y), x1 = std::max(x1, v[i].x),
      y1 = std::max(y1, v[i].y);
    }
    EXPECT_NEAR((x1 - x0) * (y1 - y0), 620.0 * 420.0 * ui.canvas().scale() * ui.canvas().scale(),
                1.0);
    // The shade's parts cover the window but for what the body hides, each pixel once: their
    // areas add up.
    double area = 0;
    for (size_t i = 0; i < c.shadeVertices; i += 3)
      area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                       (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
              2;
    double window = 1280.0 * 720.0, hidden = (x1 - x0) * (y1 - y0);
    EXPECT_NEAR(area, c.shadeVertices == 24 ? window - hidden : window, 1.0);
    for (size_t i = 0; i < c.shadeVertices; ++i) EXPECT_FLOAT_EQ(v[i].a, 0.6f);
  }
}

// An outlined text is one grown quad a glyph, all its outlines before any of its faces: each
// corner carries its glyph's rectangle in the atlas and how far the outline reaches there, so
// that the copy offset along a diagonal lands the grown corner on the glyph's own.
TEST(UiDrawListTest, AnOutlineIsEachGlyphGrownByItsWidthAndDrawnBeforeTheFaces) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  Text& text =
      *ui.Element("Label", {0.5f, 0.5f, 0}, {}, {300, 60, 0}).gameObject().AddComponent<Text>();
  text.text = "Wo";
  text.fontSize = 30;
  text.color = Color::white();
  text.outline = true;
  text.outlineColor = {0, 0, 0, 0.6f};
  text.outlineWidth = 3;

  UiDrawList list;
  list.Build(ctx.engine().world(), 1280, 720);
  ASSERT_EQ(list.batches().size(), 2u);
  const UiBatch &outline = list.batches()[0], &face = list.batches()[1];
  EXPECT_TRUE(outline.texture.outline);
  EXPECT_FALSE(face.texture.outline);
  EXPECT_EQ(outline.texture.atlas, face.texture.atlas);
  ASSERT_EQ(face.count, 12u) << "two glyphs";
  ASSERT_EQ(outline.count, face.count) << "one quad a glyph, not eight";

  const float reach = text.outlineWidth * ui.canvas().scale();  // window pixels
  const auto& v = list.vertices();
  for (size_t glyph = 0; glyph < 2; ++glyph) {
    SCOPED_TRACE(glyph);
    // Corners 0 and 2 of each quad: its lower left and upper right (window rows grow down).
    const UiVertex &fa = v[face.first + 6 * glyph], &fc = v[face.first + 6 * glyph + 2];
    const UiVertex &oa = v[outline.first + 6 * glyph], &oc = v[outline.first + 6 * glyph + 2];
    EXPECT_NEAR(oa.x, fa.x - reach, 1e-3f);
    EXPECT_NEAR(oa.y, fa.y + reach, 1e-3f);
    EXPECT_NEAR(oc.x, fc.x + reach, 1e-3f);
    EXPECT_NEAR(oc.y, fc.y - reach, 1e-3f);
    for (const UiVertex* o : {&oa, &oc}) {
      EXPECT_FLOAT_EQ(o->u0, std::min(fa.u, fc.u));
      EXPECT_FLOAT_EQ(o->u1, std::max(fa.u, fc.u));
      EXPECT_FLOAT_EQ(o->v0, std::min(fa.v, fc.v));
      EXPECT_FLOAT_EQ(o->v1, std::max(fa.v, fc.v));
      EXPECT_FLOAT_EQ(o->a, 0.6f);
    }
    EXPECT_NEAR(oa.u + oa.reachU, fa.u, 1e-6f);
    EXPECT_NEAR(oa.v + oa.reachV, fa.v, 1e-6f);
    EXPECT_NEAR(oc.u - oc.reachU, fc.u, 1e-6f);
    EXPECT_NEAR(oc.v - oc.reachV, fc.v, 1e-6f);
    EXPECT_FLOAT_EQ(fa.a, 1.0f);
    EXPECT_EQ(fa.reachU, 0.0f) << "a face samples only where it is";
  }
}

}  // namespace
}  // namespace tv
