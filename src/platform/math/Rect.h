#pragma once

namespace tv {

// A screen rectangle: its top-left corner and size, in pixels, y down (as windows and the
// immediate-mode interface measure).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;
};

}  // namespace tv
