/*
 * Rectangle arithmetic that treats edges as part of the area.
 */
#pragma once

#include <algorithm>

namespace tv {

// An axis-aligned rectangle: its lower-left corner and size, y up.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(float px, float py) const {
    return px >= x && px <= xMax() && py >= y && py <= yMax();
  }
  // Rectangles that do not overlap give a width or height of 0, never a negative size; the corner
  // is then merely the larger of each coordinate.
  UiRect Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace tv
