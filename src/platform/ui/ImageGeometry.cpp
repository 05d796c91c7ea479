/*
 * Turns an image's fill settings into triangles. Triangles clamps the fill and picks a shape: Quad
 * for a straight cut or a full picture, Radial for a clock sweep. Both place their corners through
 * At, so positions and texture coordinates are cut alike and the picture is cropped, not squeezed.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"

namespace tv {

namespace {
// A point given as fractions (0..1, y up) of the rectangle.
UiPoint At(const UiRect& r, float fx, float fy) {
  // Rectangle fractions run upwards but v runs down, so fy 1, the top edge, gets v 0.
  return {r.x + fx * r.width, r.y + fy * r.height, fx, 1 - fy};
}

void Quad(std::vector<UiPoint>& out, const UiRect& r, float fx0, float fy0, float fx1, float fy1) {
  UiPoint a = At(r, fx0, fy0), b = At(r, fx1, fy0), c = At(r, fx1, fy1), d = At(r, fx0, fy1);
  out.insert(out.end(), {a, b, c, a, c, d});
}

// The point of the square [-1, 1]^2 boundary `degrees` clockwise from 12 o'clock.
void Boundary(float degrees, float& x, float& y) {
  float r = degrees * 3.14159265f / 180.0f;
  float sx = std::sin(r), cy = std::cos(r);
  // Dividing by the larger component pushes the circle's point out to the square: 45 degrees gives
  // (1, 1), 90 gives (1, 0).
  float m = std::max(std::fabs(sx), std::fabs(cy));
  x = sx / m;
  y = cy / m;
}

void Radial(std::vector<UiPoint>& out, const UiRect& r, float fill, bool clockwise) {
  float sweep = fill * 360.0f;
  // The fan's rim: the start, every square corner passed, the end.
  std::vector<float> rim{0};
  // A fill of 0.25 sweeps 90 degrees and passes only the corner at 45, so the rim is 0, 45, 90:
  // two triangles. A sweep ending exactly on a corner does not add it twice.
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
    if (corner < sweep) rim.push_back(corner);
  rim.push_back(sweep);
  auto point = [&](float degrees) {
    float x, y;
    Boundary(degrees, x, y);
    // Mirroring x turns the same sweep anticlockwise, still from 12 o'clock.
    if (!clockwise) x = -x;
    return At(r, (x + 1) / 2, (y + 1) / 2);
  };
  UiPoint centre = At(r, 0.5f, 0.5f);
  for (size_t i = 1; i < rim.size(); ++i) {
    out.insert(out.end(), {centre, point(rim[i - 1]), point(rim[i])});
  }
}
}  // namespace

std::vector<UiPoint> ImageGeometry::Triangles(const Image& image, const UiRect& rect) {
  std::vector<UiPoint> out;
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return out;
  bool fromEnd = image.fillOrigin == 1;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      if (fromEnd)
        Quad(out, rect, 1 - fill, 0, 1, 1);
      else
        Quad(out, rect, 0, 0, fill, 1);
      break;
    case FillMethod::Vertical:
      if (fromEnd)
        Quad(out, rect, 0, 1 - fill, 1, 1);
      else
        Quad(out, rect, 0, 0, 1, fill);
      break;
    case FillMethod::Radial360:
      if (fill >= 1)
        Quad(out, rect, 0, 0, 1, 1);
      else
        Radial(out, rect, fill, image.fillClockwise);
      break;
  }
  return out;
}

}  // namespace tv
