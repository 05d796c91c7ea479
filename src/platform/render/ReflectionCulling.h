#pragma once

#include <array>

#include "platform/math/Vector3.h"

namespace tv {

class MeshRenderer;

// What a mirror's reflection camera leaves out, beyond what its view cannot hold. Its bent
// near plane clips what lies behind the mirror only after the vertices were shaded, and the
// same bend tilts its far plane until it cuts almost nothing, so the reflection pass judges
// each object itself:
// - wholly behind the mirror's plane: clipped anyway;
// - the mirror's own surface: a mirror cannot show itself;
// - farther than the reflection's reach (metres from the reflection camera, which stands at
//   the viewer's mirror image: the length of the light's path from the object to the viewer);
// - narrower than two texels of the reflection texture: at most a flickering dot.
struct ReflectionCulling {
  using Plane = std::array<float, 4>;  // (normal, d): n . p + d = 0
  Plane plane{0, 1, 0, 0};             // the mirror's, its normal on the reflected side
  const MeshRenderer* mirror = nullptr;
  float reach = 0;       // metres
  float texelAngle = 0;  // radians one texel spans across the view; 0: no size limit

  // Whether the reflection seen from `eye` draws `renderer`, its bounds a sphere.
  bool Draws(const MeshRenderer* renderer, Vector3 eye, Vector3 centre, float radius) const;
};

}  // namespace tv
