/*
 * Tracks which squares of the window need attention, as one flag per square in row order. The
 * marking methods turn batches of triangles into flags through MarkBatch, and the flags only add
 * up: nothing here clears one, so a fresh object is needed for a fresh answer. Runs and Groups
 * then read the flags and turn squares into pixel rectangles through Square. Vertices and rows
 * count y downward, while clip rectangles and results count it upward, so y is flipped on the way
 * in and again on the way out.
 */
#include "platform/ui/UiTiles.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
// Leaves `first` out of the comparison: a batch whose vertices merely sit elsewhere in the list
// still draws the same. Counts are compared before the vertices, so std::equal cannot run past the
// second batch's range.
bool SameBatch(const UiDrawList& a, const UiBatch& x, const UiDrawList& b, const UiBatch& y) {
  if (!(x.texture == y.texture) || x.scissor != y.scissor || !(x.look == y.look) ||
      x.count != y.count)
    return false;
  auto from = [](const UiDrawList& list, const UiBatch& batch) {
    return list.vertices().begin() + static_cast<std::ptrdiff_t>(batch.first);
  };
  return std::equal(from(a, x), from(a, x) + static_cast<std::ptrdiff_t>(x.count), from(b, y));
}
}  // namespace

// Sizes round up so that a partial square at the edge still counts: 100 pixels give (100 + 31) /
// 32 = 4 columns, the last 4 pixels wide. The initialisers rely on the members' declaration order.
UiTiles::UiTiles(int widthPx, int heightPx)
    : width_(std::max(widthPx, 0)),
      height_(std::max(heightPx, 0)),
      columns_((width_ + kSize - 1) / kSize),
      rows_((height_ + kSize - 1) / kSize),
      marked_(static_cast<size_t>(columns_ * rows_), false) {}

void UiTiles::MarkAll() {
  std::fill(marked_.begin(), marked_.end(), true);
}

void UiTiles::MarkCovered(const UiDrawList& list) {
  for (const UiBatch& batch : list.batches()) MarkBatch(list, batch);
}

// Pairs batches by index, so one inserted early shifts the later ones and may mark them all; that
// costs extra redrawing but misses no change.
void UiTiles::MarkChanged(const UiDrawList& before, const UiDrawList& now) {
  size_t shared = std::min(before.batches().size(), now.batches().size());
  for (size_t i = 0; i < shared; ++i) {
    const UiBatch &was = before.batches()[i], &is = now.batches()[i];
    if (SameBatch(before, was, now, is)) continue;
    // Both places count: the old one must lose its picture and the new one gain it.
    MarkBatch(before, was);
    MarkBatch(now, is);
  }
  for (size_t i = shared; i < before.batches().size(); ++i) MarkBatch(before, before.batches()[i]);
  for (size_t i = shared; i < now.batches().size(); ++i) MarkBatch(now, now.batches()[i]);
}

void UiTiles::MarkBatch(const UiDrawList& list, const UiBatch& batch) {
  // The clip rectangle, y down like the vertices.
  float clipX0 = 0, clipY0 = 0, clipX1 = static_cast<float>(width_),
        clipY1 = static_cast<float>(height_);
  if (batch.scissor) {
    clipX0 = std::max(clipX0, batch.scissor->x);
    clipX1 = std::min(clipX1, batch.scissor->xMax());
    // In a window 600 high, a clip rectangle with y 100 and height 50 spans 450 to 500 counted
    // from the top.
    clipY0 = std::max(clipY0, static_cast<float>(height_) - batch.scissor->yMax());
    clipY1 = std::min(clipY1, static_cast<float>(height_) - batch.scissor->y);
  }
  const std::vector<UiVertex>& v = list.vertices();
  for (size_t i = batch.first; i + 3 <= batch.first + batch.count; i += 3) {
    // Uses the triangle's bounding box, so a slanted triangle may also mark squares it does not
    // touch.
    float x0 = std::max(std::min({v[i].x, v[i + 1].x, v[i + 2].x}), clipX0);
    float x1 = std::min(std::max({v[i].x, v[i + 1].x, v[i + 2].x}), clipX1);
    float y0 = std::max(std::min({v[i].y, v[i + 1].y, v[i + 2].y}), clipY0);
    float y1 = std::min(std::max({v[i].y, v[i + 1].y, v[i + 2].y}), clipY1);
    if (x0 >= x1 || y0 >= y1) continue;
    auto first = [](float at) { return static_cast<int>(std::floor(at / kSize)); };
    // The far edge is exclusive: a triangle ending at exactly 64 gives ceil(2) - 1 = 1, so column
    // 2 stays unmarked.
    auto last = [&](float at, int count) {
      return std::min(static_cast<int>(std::ceil(at / kSize)), count) - 1;
    };
    for (int row = std::max(first(y0), 0); row <= last(y1, rows_); ++row)
      for (int column = std::max(first(x0), 0); column <= last(x1, columns_); ++column)
        marked_[static_cast<size_t>(row * columns_ + column)] = true;
  }
}

bool UiTiles::any() const {
  return std::find(marked_.begin(), marked_.end(), true) != marked_.end();
}

// `columns` is a count, not an end index. Right and bottom are cut to the window before y is
// flipped: in a window 100 high, row 3 covers 96 to 100 from the top and comes out as y 0, height
// 4.
UiRect UiTiles::Square(int column, int row, int columns) const {
  int left = column * kSize, top = row * kSize;
  int right = std::min((column + columns) * kSize, width_);
  int bottom = std::min((row + 1) * kSize, height_);
  return {static_cast<float>(left), static_cast<float>(height_ - bottom),
          static_cast<float>(right - left), static_cast<float>(bottom - top)};
}

std::vector<UiRect> UiTiles::Runs() const {
  std::vector<UiRect> out;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_;) {
      if (!marked_[static_cast<size_t>(row * columns_ + column)]) {
        ++column;
        continue;
      }
      int start = column;
      while (column < columns_ && marked_[static_cast<size_t>(row * columns_ + column)]) ++column;
      out.push_back(Square(start, row, column - start));
    }
  }
  return out;
}

// Flood fill over the eight neighbours of each square, keeping the bounds of what it reaches. The
// result is a bounding box, so it can include unmarked squares, and the boxes of two groups may
// overlap.
std::vector<UiRect> UiTiles::Groups() const {
  std::vector<UiRect> out;
  std::vector<bool> seen(marked_.size(), false);
  std::vector<int> stack;
  for (int start = 0; start < columns_ * rows_; ++start) {
    if (!marked_[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)]) continue;
    int left = columns_, right = -1, top = rows_, bottom = -1;
    seen[static_cast<size_t>(start)] = true;
    stack.assign(1, start);
    while (!stack.empty()) {
      int at = stack.back();
      stack.pop_back();
      int row = at / columns_, column = at % columns_;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r)
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns_ - 1); ++c) {
          auto next = static_cast<size_t>(r * columns_ + c);
          if (marked_[next] && !seen[next]) {
            // Flagged when pushed, not when popped, so that no square enters the stack twice.
            seen[next] = true;
            stack.push_back(r * columns_ + c);
          }
        }
    }
    UiRect upper = Square(left, top, right - left + 1);
    UiRect lower = Square(left, bottom, right - left + 1);
    out.push_back({upper.x, lower.y, upper.width, upper.yMax() - lower.y});
  }
  return out;
}

}  // namespace tv
