/*
 * Lays out a real canvas and checks where a grid puts its child cells and how it sizes its
 * container. MakeGrid builds the container and cells, a test may then change further settings, and
 * CentreOf runs a layout before reading a cell, so those changes count. Expected places are in
 * canvas units with y growing upwards: container edge, inset, whole steps of cell plus spacing,
 * then half a cell.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

// What MakeGrid copies onto the component; constraintCount and fitContent are set by the tests on
// the grid it returns.
struct GridShape {
  Vector3 cellSize, spacing;
  float paddingLeft, paddingTop;
  GridConstraint constraint;
};

class GridLayoutGroupTest : public ::testing::Test {
 protected:
  // A container whose pivot is its left edge, centred vertically on the canvas's middle.
  GridLayoutGroup& MakeGrid(int count, Vector3 size, const GridShape& shape) {
    container = &ui.Element("Grid", {0.5f, 0.5f, 0}, {}, size);
    container->pivot = {0, 0.5f, 0};
    auto* grid = container->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = shape.cellSize;
    grid->spacing = shape.spacing;
    grid->paddingLeft = shape.paddingLeft;
    grid->paddingTop = shape.paddingTop;
    grid->constraint = shape.constraint;
    for (int i = 0; i < count; ++i)
      cells.push_back(&ui.Element("Cell" + std::to_string(i + 1), {}, {}, {10, 10, 0},
                                  &container->transform()));
    return *grid;
  }
  Vector3 CentreOf(int level) {
    // Levels count from 1; a level of 0 would turn into a huge index in the cast below.
    ui.canvas().Layout();
    UiRect r = cells[static_cast<size_t>(level - 1)]->canvasRect();
    return {r.x + r.width / 2, r.y + r.height / 2, 0};
  }

  SceneTestContext ctx;
  UiScene ui{ctx};
  RectTransform* container = nullptr;
  std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutGroupTest, OneRowPutsCellsSideBySideFromTheLeftInset) {
  MakeGrid(8, {2000, 220, 0}, {{200, 200, 0}, {20, 0, 0}, 10, 10, GridConstraint::FixedRowCount});
  // Container left edge at canvas x 640, top at 360 + 110.
  Vector3 first = CentreOf(1);
  EXPECT_FLOAT_EQ(first.x, 640 + 10 + 100);
  EXPECT_FLOAT_EQ(first.y, 470 - 10 - 100);
  EXPECT_FLOAT_EQ(CentreOf(7).x, 640 + 10 + 6 * 220 + 100);
  EXPECT_FLOAT_EQ(cells[6]->width(), 200);
}

TEST_F(GridLayoutGroupTest, TheLevelListScrollFormulaCentresTheChosenCell) {
  GridLayoutGroup& grid = MakeGrid(
      10, {2300, 220, 0}, {{200, 200, 0}, {20, 0, 0}, 10, 0, GridConstraint::FixedRowCount});
  int h = 7;
  // Cell 7's centre lies 10 + 6 * 20 + 6.5 * 200 = 1430 from the container's left edge, and 640 -
  // 1430 = -790.
  float x = -(grid.spacing.x * (h - 1) + (h - 0.5f) * grid.cellSize.x + grid.paddingLeft - 640);
  EXPECT_FLOAT_EQ(x, -790);
  container->transform().localPosition = {x, 0, 0};
  // The container's parent is the canvas, whose origin is the middle of the screen.
  EXPECT_FLOAT_EQ(CentreOf(h).x - ui.canvas().width() / 2, 640);
}

struct WrapCase {
  GridConstraint constraint;
  int count;
  std::vector<std::array<int, 2>> cells;  // column, row of each
};

class GridWrapTest : public GridLayoutGroupTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(GridWrapTest, FillsRowsOrColumnsAsTheConstraintSays) {
  const WrapCase& c = GetParam();
  // The container's top is at 360 + 400 / 2 = 560. constraintCount is set for the flexible case
  // too, which still expects three columns.
  MakeGrid(c.count, {340, 400, 0}, {{100, 100, 0}, {10, 10, 0}, 10, 0, c.constraint})
      .constraintCount = 2;
  for (int i = 0; i < c.count; ++i) {
    auto [column, row] = c.cells[static_cast<size_t>(i)];
    Vector3 centre = CentreOf(i + 1);
    EXPECT_FLOAT_EQ(centre.x, 640 + 10 + column * 110 + 50) << "cell " << i;
    EXPECT_FLOAT_EQ(centre.y, 560 - row * 110 - 50) << "cell " << i;
  }
}

// With two rows fixed, cells go down a column before starting the next; the other two cases fill a
// row first.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridWrapTest,
    ::testing::Values(
        // (340 - 10 + 10) / 110: three columns fit.
        WrapCase{GridConstraint::Flexible, 5, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        WrapCase{GridConstraint::FixedColumnCount, 5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        WrapCase{GridConstraint::FixedRowCount, 5, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}}));

TEST_F(GridLayoutGroupTest, FittingTheContentSizesTheContainerAndSkipsHiddenCells) {
  MakeGrid(4, {50, 50, 0}, {{100, 80, 0}, {20, 0, 0}, 10, 5, GridConstraint::FixedRowCount})
      .fitContent = true;
  // Three of the four cells are left, and cell 3 moves into the second slot, one step of 100 + 20
  // along.
  cells[1]->gameObject().SetActive(false);
  ui.canvas().Layout();
  // The inset counts once, on the left: 10 + 300 + 40 = 350. The left edge stays at 640 as the
  // width grows, because the pivot is on it.
  EXPECT_FLOAT_EQ(container->width(), 10 + 3 * 100 + 2 * 20);
  EXPECT_FLOAT_EQ(container->height(), 85);
  EXPECT_FLOAT_EQ(CentreOf(3).x, 640 + 10 + 120 + 50);
}

}  // namespace
}  // namespace tv
