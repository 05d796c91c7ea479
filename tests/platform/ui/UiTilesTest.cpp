#include "platform/ui/UiTiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

constexpr int kWidth = 1280, kHeight = 720;

std::shared_ptr<Sprite> Picture(const char* name) {
  return std::make_shared<Sprite>(name, 2, 2, std::vector<uint8_t>(16, 255));
}

// A 40-unit image centred `x`, `y` units from the canvas's lower-left corner, one unit a pixel.
Image& Square(UiScene& ui, const char* name, float x, float y, Transform* parent = nullptr) {
  RectTransform& rt = ui.Element(name, {0, 0, 0}, {x, y, 0}, {40, 40, 0}, parent);
  auto* image = rt.gameObject().AddComponent<Image>();
  image->sprite = Picture(name);
  return *image;
}

UiDrawList Built(SceneTestContext& ctx) {
  UiDrawList list;
  list.Build(ctx.engine().world(), kWidth, kHeight);
  return list;
}

// The squares' rows count from the window's top (720 = 22.5 squares), so an image at 80..120
// units up, 600..640 pixels down, reaches rows 18 and 19: 80..144 pixels up from the bottom.
TEST(UiTilesTest, CoveredSquaresAreThoseTheTrianglesReachInsideTheirClip) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  Square(ui, "A", 100, 100);
  // This one, at 980..1020 and 380..420 units, is cut at x = 1000 by its scrolling view: it
  // reaches the squares from 960 to 1024 pixels across, not the next ones.
  RectTransform& view = ui.Element("View", {0, 0, 0}, {900, 400, 0}, {200, 200, 0});
  view.gameObject().AddComponent<ScrollRect>();
  Square(ui, "B", 200, 100, &view.transform());

  UiTiles tiles(kWidth, kHeight);
  EXPECT_FALSE(tiles.any());
  EXPECT_TRUE(tiles.Groups().empty());
  tiles.MarkCovered(Built(ctx));
  EXPECT_TRUE(tiles.any());
  EXPECT_EQ(tiles.Runs(),
            (std::vector<UiRect>{
                {960, 400, 64, 32}, {960, 368, 64, 32}, {64, 112, 64, 32}, {64, 80, 64, 32}}));
  EXPECT_EQ(tiles.Groups(), (std::vector<UiRect>{{960, 368, 64, 64}, {64, 80, 64, 64}}));
}

// Squares at the window's right and top edges are cut to the window.
TEST(UiTilesTest, SquaresEndAtTheWindowsEdge) {
  UiTiles tiles(100, 50);
  tiles.MarkAll();
  EXPECT_EQ(tiles.Runs(), (std::vector<UiRect>{{0, 18, 100, 32}, {0, 0, 100, 18}}));
  EXPECT_EQ(tiles.Groups(), (std::vector<UiRect>{{0, 0, 100, 50}}));
}

// What may differ between two frames' lists: each batch that changed marks where it was and
// where it is; batches that stayed as they were mark nothing, whatever changes next to them.
// Changes apart are redrawn apart.
TEST(UiTilesTest, ChangedSquaresAreThoseOfTheBatchesThatDiffer) {
  const UiRect kAtA{64, 80, 64, 64}, kAtB{448, 80, 64, 64}, kMovedB{448, 336, 64, 64};
  struct Case {
    const char* change;
    std::function<void(Image& a, Image& b)> apply;
    std::vector<UiRect> groups;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Image&, Image&) {}, {}},
      {"B's colour",
       [](Image&, Image& b) {
         b.color = Color{1, 0, 0, 1};
       },
       {kAtB}},
      {"B's picture", [](Image&, Image& b) { b.sprite = Picture("C"); }, {kAtB}},
      {"B moved up",
       [](Image&, Image& b) {
         b.gameObject().GetComponent<RectTransform>()->anchoredPosition = {480, 360, 0};
       },
       {kMovedB, kAtB}},
      {"B moved a little",
       [](Image&, Image& b) {
         b.gameObject().GetComponent<RectTransform>()->anchoredPosition = {480, 130, 0};
       },
       {UiRect{448, 80, 64, 96}}},
      {"B hidden", [](Image&, Image& b) { b.SetEnabled(false); }, {kAtB}},
      // A's picture now is B's: both fall into one batch, which is a change for both.
      {"A drawn like B", [](Image& a, Image& b) { a.sprite = b.sprite; }, {kAtA, kAtB}},
      {"A's light band",
       [](Image& a, Image&) {
         a.material = std::make_shared<Material>("shine");
         a.material->SetFloat("_TimeController", 0.5f);
       },
       {kAtA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SceneTestContext ctx;
    UiScene ui(ctx);
    Image& a = Square(ui, "A", 100, 100);
    Image& b = Square(ui, "B", 480, 100);
    UiDrawList before = Built(ctx);
    c.apply(a, b);
    UiTiles tiles(kWidth, kHeight);
    tiles.MarkChanged(before, Built(ctx));
    EXPECT_EQ(tiles.any(), !c.groups.empty());
    EXPECT_EQ(tiles.Groups(), c.groups);
  }
}

// An image material's light band moving is a change, though its vertices stay.
TEST(UiTilesTest, AMovingLightBandIsAChange) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  Image& a = Square(ui, "A", 100, 100);
  a.material = std::make_shared<Material>("shine");
  a.material->SetFloat("_TimeController", 0.2f);
  UiDrawList before = Built(ctx);
  a.material->SetFloat("_TimeController", 0.4f);
  UiDrawList now = Built(ctx);
  ASSERT_EQ(now.batches().size(), 1u);
  EXPECT_EQ(now.batches()[0].look.shineAt, 0.4f);
  UiTiles tiles(kWidth, kHeight);
  tiles.MarkChanged(before, now);
  EXPECT_EQ(tiles.Groups(), (std::vector<UiRect>{{64, 80, 64, 64}}));
  UiTiles same(kWidth, kHeight);
  same.MarkChanged(now, Built(ctx));
  EXPECT_FALSE(same.any());
}

}  // namespace
}  // namespace tv
