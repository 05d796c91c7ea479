#pragma once

#include <cmath>

#include "platform/math/Vector3.h"
#include "platform/ui/UiRect.h"

namespace tv {

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty): an element's local space to
// canvas units.
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static UiMatrix Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  // Rotation by `degrees` counter-clockwise, then scale, then translation.
  static UiMatrix Trs(Vector3 t, float degrees, Vector3 s) {
    float r = degrees * 3.14159265f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }

  UiMatrix operator*(const UiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector3 Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty, 0}; }
  // The local point that maps to canvas point (x, y); a collapsed map (scale 0) gives nothing
  // useful, so callers check `Invertible` first.
  bool Invertible() const { return std::fabs(a * d - b * c) > 1e-9f; }
  Vector3 Unapply(float x, float y) const {
    float det = a * d - b * c;
    float px = x - tx, py = y - ty;
    return {(d * px - c * py) / det, (a * py - b * px) / det, 0};
  }
  // Canvas units per local unit along x, ignoring rotation.
  float scaleX() const { return std::sqrt(a * a + b * b); }
  float scaleY() const { return std::sqrt(c * c + d * d); }
  // The canvas-space bounds of a local rectangle.
  UiRect Bounds(const UiRect& r) const {
    Vector3 p[4] = {Apply(r.x, r.y), Apply(r.xMax(), r.y), Apply(r.x, r.yMax()),
                    Apply(r.xMax(), r.yMax())};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector3& q : p) {
      x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x);
      y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace tv
