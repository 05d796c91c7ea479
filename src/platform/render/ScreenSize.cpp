#include "platform/render/ScreenSize.h"

#include <algorithm>

namespace tv {

ScreenSize::ScreenSize(const Matrix4x4& projection, int pixelsHigh)
    : scale_(projection(1, 1) * static_cast<float>(pixelsHigh) * 0.5f),
      perspective_(projection(3, 2) != 0) {}

float ScreenSize::Pixels(float radius, float distance) const {
  // Nearer than a centimetre (or inside the sphere) it fills the view.
  return perspective_ ? radius * scale_ / std::max(distance, 0.01f) : radius * scale_;
}

}  // namespace tv
