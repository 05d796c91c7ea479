/*
 * Checks how anchors, pivots, offsets and the transform combine into an element's rectangle, and
 * how the window's shape sets the canvas's size and scale. The tests place elements through
 * UiScene, resize the window or lay out the canvas, then read the results. Rectangles are in
 * canvas units from the lower left corner with y upwards, while localPosition of an element
 * directly on the canvas is measured from its centre.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

struct WindowCase {
  int width, height;
  float canvasWidth;  // units, with the canvas matched to the window height
  float scale;        // pixels per unit
};

class RectTransformLayoutTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  SceneTestContext ctx;
  UiScene ui{ctx};
};

TEST_P(RectTransformLayoutTest, AnchoredElementsKeepTheirPlacesAtAnyWindowShape) {
  const WindowCase& w = GetParam();
  RectTransform& corner = ui.Element("Gas", {1, 0, 0}, {-120, 90, 0}, {150, 200, 0});
  RectTransform& centre = ui.Element("Title", {0.5f, 1, 0}, {0, -60, 0}, {900, 70, 0});
  RectTransform& panel = ui.Element("Panel", {0, 0, 0}, {}, {-40, -40, 0});
  // Between stretched anchors the size is added to the anchors' span, so -40 leaves 20 free on
  // each side.
  panel.SetAnchors({0, 0, 0}, {1, 1, 0});
  RectTransform& inner =
      ui.Element("Inner", {0, 1, 0}, {10, -10, 0}, {50, 20, 0}, &panel.transform());
  // The offset now places the upper left corner: the panel's is at (20, 700), so this one's is at
  // (30, 690) and its bottom at 670.
  inner.pivot = {0, 1, 0};

  ui.Resize(w.width, w.height);

  EXPECT_FLOAT_EQ(ui.canvas().height(), 720);
  EXPECT_FLOAT_EQ(ui.canvas().width(), w.canvasWidth);
  EXPECT_FLOAT_EQ(ui.canvas().scale(), w.scale);
  // The pivot is the middle: 120 + 75 = 195 in from the right, and 90 - 100 = -10, so the button
  // hangs over the bottom edge and is not pushed back.
  EXPECT_EQ(corner.canvasRect(), (UiRect{w.canvasWidth - 195, -10, 150, 200}));
  EXPECT_EQ(centre.canvasRect(), (UiRect{w.canvasWidth / 2 - 450, 625, 900, 70}));
  EXPECT_EQ(panel.canvasRect(), (UiRect{20, 20, w.canvasWidth - 40, 680}));
  EXPECT_EQ(inner.canvasRect(), (UiRect{30, 670, 50, 20}));
  // The corner button's pivot, as the transform holds it: from the canvas centre.
  EXPECT_FLOAT_EQ(corner.transform().localPosition.x, w.canvasWidth / 2 - 120);
  EXPECT_FLOAT_EQ(corner.transform().localPosition.y, -270);
}

// The last window has scale 480 / 720 = 2/3, so its canvas is 640 / (2/3) = 960 units wide.
INSTANTIATE_TEST_SUITE_P(Windows, RectTransformLayoutTest,
                         ::testing::Values(WindowCase{1280, 720, 1280, 1},
                                           WindowCase{2160, 1080, 1440, 1.5f},
                                           WindowCase{640, 480, 960, 2.0f / 3}));

TEST(RectTransformTest, AMovedTransformCarriesTheAnchoredPositionThroughAResize) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  RectTransform& button = ui.Element("Button", {1, 0, 0}, {-120, 90, 0}, {100, 100, 0});
  button.transform().localPosition.x -= 200;  // what a tween or a script does
  ui.Resize(2160, 1080);
  // The move of -200 is added to the anchored -120, and the sum is kept while the right edge goes
  // from 1280 to 1440.
  EXPECT_FLOAT_EQ(button.anchoredPosition.x, -320);
  EXPECT_FLOAT_EQ(button.canvasRect().x, 1440 - 320 - 50);
}

TEST(RectTransformTest, MatchingTheWidthKeepsTheCanvas1280UnitsWide) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  ui.canvas().matchWidthOrHeight = 0;
  ui.Resize(2160, 1080);
  EXPECT_FLOAT_EQ(ui.canvas().width(), 1280);
  // The scale is 2160 / 1280 = 1.6875, and 1080 / 1.6875 = 640.
  EXPECT_FLOAT_EQ(ui.canvas().height(), 640);
  EXPECT_FLOAT_EQ(ui.canvas().scale(), 2160.0f / 1280);
}

// Fitted inside, the whole 1280 x 720 rectangle shows at any shape: the spare room is added
// to the short side.
TEST(RectTransformTest, AFittedCanvasShowsTheWholeReferenceRectangle) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  ui.canvas().fitInside = true;
  ui.Resize(1024, 768);
  EXPECT_FLOAT_EQ(ui.canvas().width(), 1280);
  // The smaller ratio wins: 1024 / 1280 = 0.8 against 768 / 720, and 768 / 0.8 = 960.
  EXPECT_FLOAT_EQ(ui.canvas().height(), 960);
  ui.Resize(2160, 900);
  EXPECT_FLOAT_EQ(ui.canvas().height(), 720);
  EXPECT_FLOAT_EQ(ui.canvas().width(), 2160 / (900.0f / 720));
}

TEST(RectTransformTest, ScaleAndRotationOfTheTransformShapeTheElement) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  RectTransform& popup = ui.Element("Popup", {0.5f, 0.5f, 0}, {}, {400, 200, 0});
  popup.transform().localScale = {0.5f, 0.5f, 1};
  RectTransform& wheel = ui.Element("Wheel", {0, 0, 0}, {200, 200, 0}, {100, 40, 0});
  wheel.transform().localRotation = Quaternion::Euler({0, 0, 90});
  ui.canvas().Layout();
  // Scaling works about the pivot, so the halved popup stays centred on (640, 360).
  EXPECT_EQ(popup.canvasRect(), (UiRect{540, 310, 200, 100}));
  UiRect turned = wheel.canvasRect();
  // A quarter turn swaps 100 x 40 into 40 x 100 about (200, 200), so the left edge is at 200 - 20.
  EXPECT_NEAR(turned.x, 180, 1e-3);
  EXPECT_NEAR(turned.width, 40, 1e-3);
  EXPECT_NEAR(turned.height, 100, 1e-3);
}

}  // namespace
}  // namespace tv
