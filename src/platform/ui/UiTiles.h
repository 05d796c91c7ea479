#pragma once

#include <vector>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace tv {

// The window cut into squares of kSize pixels, each marked or not: where a draw list shows
// something, or where two lists may show different pixels. Squares run left to right from the
// window's top-left corner; rectangles out are window pixels, y up from the bottom (as GL's
// scissor and viewport take them), clamped to the window.
class UiTiles {
 public:
  static constexpr int kSize = 32;

  UiTiles(int widthPx, int heightPx);

  void MarkAll();
  // Every square a triangle of `list` reaches, inside its batch's clip rectangle.
  void MarkCovered(const UiDrawList& list);
  // Every square where drawing `now` may leave other pixels than drawing `before` did: those
  // of each batch that is not the same in both, taken in drawing order.
  void MarkChanged(const UiDrawList& before, const UiDrawList& now);

  bool any() const;
  // The marked squares as few rectangles: each run of neighbours along a row of squares.
  std::vector<UiRect> Runs() const;
  // One rectangle over each group of marked squares that touch, corners included: small
  // changes far apart are redrawn apart, not with all that lies between them.
  std::vector<UiRect> Groups() const;

 private:
  void MarkBatch(const UiDrawList& list, const UiBatch& batch);
  UiRect Square(int column, int row, int columns) const;

  int width_, height_, columns_, rows_;
  std::vector<bool> marked_;
};

}  // namespace tv
