/*
 * Checks the triangles that draw a partly filled image. Each case sets the fill fields on an
 * Image, asks for the triangles of a 200 x 100 rectangle, and compares their total area, their
 * bounding box and their texture coordinates. Area and bounds are both needed: a cut from the
 * wrong side keeps the area, and three quarters of a radial fill has the same bounds as a full
 * one.
 */
#include "platform/ui/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/ui/Image.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float fill;
  UiRect bounds;  // of what is drawn, for a 200 x 100 rectangle at (0, 0)
  float area;     // fraction of the rectangle
  // GoogleTest finds this by argument lookup and prints the case's name when a test fails.
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

// Sums half the cross product of each three points. The absolute value makes the winding order
// irrelevant, and overlapping triangles count twice, so an overlap shows as too large an area. An
// empty list gives 0.
float Area(const std::vector<UiPoint>& t) {
  float sum = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    sum += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                     (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
           2;
  return sum;
}

TEST_P(ImageFillTest, ShowsTheFilledPartOnly) {
  const FillCase& c = GetParam();
  test::SceneTestContext ctx;
  auto* image = ctx.makeObject("Bar")->AddComponent<Image>();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.fill;
  std::vector<UiPoint> triangles = ImageGeometry::Triangles(*image, {0, 0, 200, 100});
  EXPECT_NEAR(Area(triangles) / 20000, c.area, 1e-4);
  // With nothing drawn, the bounds below would keep their inverted starting values.
  if (triangles.empty()) return;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UiPoint& p : triangles) {
    x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y);
    x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
    // Texture coordinates follow the cut: the picture is cropped, not squeezed.
    EXPECT_NEAR(p.u, p.x / 200, 1e-5);
    // v runs downwards while y runs upwards: the bottom edge, y 0, has v 1.
    EXPECT_NEAR(p.v, 1 - p.y / 100, 1e-5);
  }
  EXPECT_NEAR(x0, c.bounds.x, 1e-3);
  EXPECT_NEAR(y0, c.bounds.y, 1e-3);
  EXPECT_NEAR(x1 - x0, c.bounds.width, 1e-3);
  EXPECT_NEAR(y1 - y0, c.bounds.height, 1e-3);
}

// Radial fills start straight up from the centre. The eighth ends at the corner (200, 100), not at
// a true 45 degrees, which would meet the top edge at x 150: its triangle is 100 * 50 / 2 = 2500
// of 20000, or 0.125.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"full", FillMethod::Horizontal, 0, true, 1, {0, 0, 200, 100}, 1},
        FillCase{"empty", FillMethod::Horizontal, 0, true, 0, {}, 0},
        FillCase{"beyond full", FillMethod::Horizontal, 0, true, 1.5f, {0, 0, 200, 100}, 1},
        FillCase{"left quarter", FillMethod::Horizontal, 0, true, 0.25f, {0, 0, 50, 100}, 0.25f},
        FillCase{"right quarter", FillMethod::Horizontal, 1, true, 0.25f, {150, 0, 50, 100}, 0.25f},
        FillCase{"bottom 0.3", FillMethod::Vertical, 0, true, 0.3f, {0, 0, 200, 30}, 0.3f},
        FillCase{"top 0.3", FillMethod::Vertical, 1, true, 0.3f, {0, 70, 200, 30}, 0.3f},
        FillCase{
            "radial eighth", FillMethod::Radial360, 0, true, 0.125f, {100, 50, 100, 50}, 0.125f},
        FillCase{"radial half clockwise",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.5f,
                 {100, 0, 100, 100},
                 0.5f},
        FillCase{"radial half anticlockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.5f,
                 {0, 0, 100, 100},
                 0.5f},
        FillCase{"radial three quarters",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.75f,
                 {0, 0, 200, 100},
                 0.75f}));

}  // namespace
}  // namespace tv
