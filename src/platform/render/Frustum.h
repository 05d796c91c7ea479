#pragma once

#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace tv {

// The volume a view-projection sees (perspective or orthographic): what lies wholly outside
// it is not drawn.
struct Frustum {
  using Plane = std::array<float, 4>;  // (normal, d), the normal pointing inward, unit length
  std::array<Plane, 6> planes{};

  static Frustum Of(const Matrix4x4& viewProj);
  // False only when the sphere lies wholly outside some plane.
  bool SphereVisible(Vector3 centre, float radius) const;
};

}  // namespace tv
