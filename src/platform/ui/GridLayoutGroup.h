#pragma once

#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/EnumNames.h"
#include "platform/ui/UiRect.h"

namespace tv {

class RectTransform;

// How many cells a grid puts in a row or column.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridConstraint> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 3> names{"Flexible", "FixedColumnCount",
                                                         "FixedRowCount"};
};

// Places the shown children of its object in a grid of equal cells, from the container's upper
// left corner inwards by the insets. Flexible and FixedColumnCount fill row by row (Flexible
// with as many columns as fit the container's width); FixedRowCount fills column by column, the
// layout of a grid that scrolls sideways. Each child is anchored to the container's upper left
// and sized to a cell; its column c and row r give its cell's left edge at
// paddingLeft + c * (cellSize.x + spacing.x). Units: canvas units.
class GridLayoutGroup : public Behaviour {
 public:
  Vector3 cellSize{100, 100, 0};
  Vector3 spacing;
  float paddingLeft = 0;
  float paddingTop = 0;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 1;  // columns or rows for the fixed constraints, at least 1
  // Sizes the container to its cells (plus insets), so a scroll area can tell how far it goes.
  bool fitContent = false;

  // Column and row of the index-th shown child out of `count`, given the container's width.
  std::array<int, 2> CellOf(int index, int count, float containerWidth) const;
  // The cells' extent for `count` children, insets included.
  Vector3 ContentSize(int count, float containerWidth) const;
  // Places the shown children; called by the canvas before it lays them out.
  void Arrange(const UiRect& containerRect);
  // With fitContent: sizes the container to its cells; called before the container is placed.
  void FitContainer(RectTransform& own, const UiRect& parentRect) const;

 private:
  int ShownCells() const;
  int Columns(int count, float containerWidth) const;
};

}  // namespace tv
