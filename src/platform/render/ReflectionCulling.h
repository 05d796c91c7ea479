#pragma once

#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace tv {

class Mesh;
class MeshRenderer;

// What a mirror's reflection camera leaves out, beyond what its view cannot hold. Its bent
// near plane clips what lies behind the mirror only after the vertices were shaded, and the
// same bend tilts its far plane until it cuts almost nothing, so the reflection pass judges
// each object itself:
// - wholly behind the mirror's plane: clipped anyway;
// - the mirror's own surface: a mirror cannot show itself;
// - farther than the reflection's reach (metres from the reflection camera, which stands at
//   the viewer's mirror image: the length of the light's path from the object to the viewer);
// - narrower than two texels of the reflection texture: at most a flickering dot;
// - outside the part of the texture the mirror shows: the texture is read where the mirror
//   stands on the viewer's screen, so the rest of it (sky, mostly) is never drawn either.
struct ReflectionCulling {
  using Plane = std::array<float, 4>;  // (normal, d): n . p + d = 0
  Plane plane{0, 1, 0, 0};             // the mirror's, its normal on the reflected side
  const MeshRenderer* mirror = nullptr;
  float reach = 0;                    // metres
  float texelAngle = 0;               // radians one texel spans across the view; 0: no size limit
  using Rect = std::array<float, 4>;  // (left, bottom, right, top) in 0..1 texture coordinates
  Rect seen{0, 0, 1, 1};              // the part of the texture the mirror shows

  // Whether the reflection seen from `eye` draws `renderer`, its bounds a sphere.
  bool Draws(const MeshRenderer* renderer, Vector3 eye, Vector3 centre, float radius) const;
  // Maps the seen part of the picture onto the whole of clip space: a view-projection times
  // it gives the view the seen part holds.
  Matrix4x4 Crop() const;
  // The part of a view `clipFromMesh` draws (0..1 across and up) that `mesh` covers: only
  // what lies in front of the eye counts. Empty (all zero) when none of it is in front.
  static Rect SeenPart(const Mesh& mesh, const Matrix4x4& clipFromMesh);
};

}  // namespace tv
