#include "platform/render/ReflectionCulling.h"

namespace tv {

namespace {
constexpr float kSmallestTexels = 2;  // across, of what the reflection still draws
}  // namespace

bool ReflectionCulling::Draws(const MeshRenderer* renderer, Vector3 eye, Vector3 centre,
                              float radius) const {
  if (renderer == mirror) return false;
  if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius)
    return false;
  float distance = Vector3::Distance(eye, centre);
  if (distance - radius > reach) return false;
  return distance <= radius || 2 * radius >= kSmallestTexels * texelAngle * distance;
}

}  // namespace tv
