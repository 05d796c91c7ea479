#pragma once

#include <vector>

#include "platform/ui/UiRect.h"

namespace tv {

class Image;

// A corner of the triangles an image is drawn with: local units and texture coordinates
// (v down, as sprites store their rows).
struct UiPoint {
  float x, y, u, v;
};

// The part of an image's rectangle its fill shows, as a list of triangles (three points each).
class ImageGeometry {
 public:
  static std::vector<UiPoint> Triangles(const Image& image, const UiRect& rect);
};

}  // namespace tv
