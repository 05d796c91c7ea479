/*
 * Lays out a container's shown children as equal cells. CellOf turns a child's index into a column
 * and row; Arrange uses it to write anchors, size and position, and ContentSize to measure the
 * extent, so both follow the same fill order. FitContainer turns that extent into the container's
 * own sizeDelta.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("paddingLeft", &GridLayoutGroup::paddingLeft)
        .Field("paddingTop", &GridLayoutGroup::paddingTop)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("fitContent", &GridLayoutGroup::fitContent);
}  // namespace

int GridLayoutGroup::Columns(int count, float containerWidth) const {
  int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return fixed;
    case GridConstraint::FixedRowCount:
      return std::max(1, (count + fixed - 1) / fixed);
    case GridConstraint::Flexible:
      break;
  }
  float step = cellSize.x + spacing.x;
  // A step of zero or less cannot divide the width, so all cells go in one row.
  if (step <= 0) return std::max(1, count);
  // n cells need only n - 1 gaps, so one spacing is added first: width 320, no inset, cells of 100
  // and spacing 10 give 330 / 110 = 3 columns. A container too narrow for one cell still gets one
  // column, which keeps CellOf from dividing by zero.
  return std::max(1,
                  static_cast<int>(std::floor((containerWidth - paddingLeft + spacing.x) / step)));
}

std::array<int, 2> GridLayoutGroup::CellOf(int index, int count, float containerWidth) const {
  if (constraint == GridConstraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // With 2 rows, index 5 lands in column 2, row 1.
    return {index / rows, index % rows};
  }
  int columns = Columns(count, containerWidth);
  return {index % columns, index / columns};
}

Vector3 GridLayoutGroup::ContentSize(int count, float containerWidth) const {
  // Without cells the formula below would subtract a gap that does not exist.
  if (count <= 0) return {paddingLeft, paddingTop, 0};
  int columns = 0, rows = 0;
  // Only occupied columns count: 2 children under 3 fixed columns measure 2 columns wide.
  for (int i = 0; i < count; ++i) {
    auto [c, r] = CellOf(i, count, containerWidth);
    columns = std::max(columns, c + 1);
    rows = std::max(rows, r + 1);
  }
  return {paddingLeft + columns * cellSize.x + (columns - 1) * spacing.x,
          paddingTop + rows * cellSize.y + (rows - 1) * spacing.y, 0};
}

void GridLayoutGroup::Arrange(const UiRect& containerRect) {
  std::vector<RectTransform*> cells;
  cells.reserve(static_cast<size_t>(ShownCells()));
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    // Skipped children take no index, so later ones close the gap. ShownCells filters the same way
    // and must stay in step.
    if (o.IsDestroyed() || !o.activeSelf()) continue;
    if (auto* rt = o.GetComponent<RectTransform>()) cells.push_back(rt);
  }
  int count = static_cast<int>(cells.size());
  for (int i = 0; i < count; ++i) {
    RectTransform& cell = *cells[static_cast<size_t>(i)];
    auto [column, row] = CellOf(i, count, containerRect.width);
    cell.SetAnchors({0, 1, 0}, {0, 1, 0});
    cell.sizeDelta = cellSize;
    float left = paddingLeft + static_cast<float>(column) * (cellSize.x + spacing.x);
    // Measured downwards, while anchored y points up, hence the minus signs below: with top 0, a
    // cell 100 high and pivot y 0.5 sits at -50.
    float top = paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y);
    // The grid owns its cells' places: a moved cell goes back into line.
    cell.SetAnchoredPosition({left + cell.pivot.x * cellSize.x,
                              -top - (1 - cell.pivot.y) * cellSize.y, cell.anchoredPosition.z});
  }
}

int GridLayoutGroup::ShownCells() const {
  int count = 0;
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.IsDestroyed() && o.activeSelf() && o.GetComponent<RectTransform>()) ++count;
  }
  return count;
}

void GridLayoutGroup::FitContainer(RectTransform& own, const UiRect& parentRect) const {
  // sizeDelta is what the size adds to the anchors' span: 325 of content over a span of 400 gives
  // -75.
  float spanX = (own.anchorMax.x - own.anchorMin.x) * parentRect.width;
  float spanY = (own.anchorMax.y - own.anchorMin.y) * parentRect.height;
  Vector3 size = ContentSize(ShownCells(), own.width());
  own.sizeDelta = {size.x - spanX, size.y - spanY, own.sizeDelta.z};
}

}  // namespace tv
