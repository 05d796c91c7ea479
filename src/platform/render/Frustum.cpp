/*
 * Derives the six planes of a view volume from its view-projection matrix and tests spheres
 * against them.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace tv {

Frustum Frustum::Of(const Matrix4x4& m) {
  Frustum f;
  for (int i = 0; i < 3; ++i)
    for (int sign : {-1, 1}) {
      Plane& p = f.planes[static_cast<size_t>(i * 2 + (sign > 0))];
      for (int c = 0; c < 4; ++c)
        p[static_cast<size_t>(c)] = m(3, c) - static_cast<float>(sign) * m(i, c);
      float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      // Unit normals turn the plane sum into a distance, which SphereVisible can compare with a
      // radius.
      for (float& v : p) v /= n;
    }
  return f;
}

bool Frustum::SphereVisible(Vector3 c, float r) const {
  for (const Plane& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

}  // namespace tv
