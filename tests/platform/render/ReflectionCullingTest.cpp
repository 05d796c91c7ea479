#include "platform/render/ReflectionCulling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A floor mirror at y = 0 (its plane pushed up by the clip offset), seen by a viewer 3 m up
// and 8 m back: the reflection camera stands at the viewer's image, 3 m under the floor.
TEST(ReflectionCullingTest, DrawsOnlyWhatTheMirrorCanShow) {
  test::SceneTestContext ctx;
  auto* floor = ctx.makeObject("Floor")->AddComponent<MeshRenderer>();
  auto* prop = ctx.makeObject("Prop")->AddComponent<MeshRenderer>();
  const Vector3 eye{0, -3, -8};
  const float texel = 60 * std::numbers::pi_v<float> / 180 / 256;
  const ReflectionCulling culling{{0, 1, 0, -0.07f}, floor, 200, texel};
  struct Case {
    const char* what;
    const MeshRenderer* renderer;
    Vector3 centre;
    float radius;
    bool drawn;
    float texelAngle;
  };
  const Case cases[] = {
      {"a car on the floor", prop, {0, 1, 0}, 2, true, texel},
      {"the mirror itself", floor, {0, 0, 0}, 50, false, texel},
      {"wholly under the floor", prop, {0, -5, 0}, 2, false, texel},
      {"straddling the floor", prop, {0, -1, 0}, 2, true, texel},
      {"past the reach", prop, {0, 10, 250}, 5, false, texel},
      {"far off but reaching back into range", prop, {0, 10, 200}, 20, true, texel},
      // 0.6 m across at 100 m: under two texels of a 256-texel, 60-degree view.
      {"a coin far off", prop, {0, 1, 92}, 0.3f, false, texel},
      {"the same coin near", prop, {0, 1, 12}, 0.3f, true, texel},
      {"the far coin with no size limit", prop, {0, 1, 92}, 0.3f, true, 0},
      {"around the reflection camera", prop, {0, 0, -8}, 4, true, texel},
  };
  for (const Case& c : cases) {
    ReflectionCulling sized = culling;
    sized.texelAngle = c.texelAngle;
    EXPECT_EQ(sized.Draws(c.renderer, eye, c.centre, c.radius), c.drawn) << c.what;
  }
}

// Two triangles through the four corners, in order round the edge.
Mesh Quad(std::array<Vector3, 4> corners) {
  Mesh mesh;
  for (Vector3 c : corners) mesh.vertices.push_back({c.x, c.y, c.z, 0, 0, 1, 0, 0});
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// A camera at the origin looking down -Z, 90 degrees on a square picture.
TEST(ReflectionCullingTest, TheSeenPartIsWhereTheMirrorLiesInFrontOfTheEye) {
  const Matrix4x4 view = Matrix4x4::Perspective(90, 1, 0.1f, 100);
  struct Case {
    const char* what;
    std::array<Vector3, 4> corners;
    ReflectionCulling::Rect seen;
  };
  const Case cases[] = {
      // x / 2 and y / 2 on the screen, then into 0..1.
      {"wholly in view",
       {{{-1, 0, -2}, {1, 0, -2}, {1, 1, -2}, {-1, 1, -2}}},
       {0.25f, 0.5f, 0.75f, 0.75f}},
      {"reaching off the right edge",
       {{{-1, 0, -2}, {5, 0, -2}, {5, 1, -2}, {-1, 1, -2}}},
       {0.25f, 0.5f, 1, 0.75f}},
      {"wholly behind the eye", {{{-1, 0, 2}, {1, 0, 2}, {1, 1, 2}, {-1, 1, 2}}}, {0, 0, 0, 0}},
      // A floor 1 m down, from 5 m behind the eye to 5 m ahead: from the bottom of the screen
      // up to its far edge, all the way across.
      {"a floor reaching under and behind the eye",
       {{{-1, -1, 5}, {1, -1, 5}, {1, -1, -5}, {-1, -1, -5}}},
       {0, 0, 1, 0.4f}},
  };
  for (const Case& c : cases) {
    ReflectionCulling::Rect seen = ReflectionCulling::SeenPart(Quad(c.corners), view);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(seen[i], c.seen[i], 1e-4f) << c.what << " " << i;
  }
}

TEST(ReflectionCullingTest, TheCropFillsTheWholeViewWithTheSeenPart) {
  const Matrix4x4 view = Matrix4x4::Perspective(90, 1, 0.1f, 100);
  ReflectionCulling culling;
  culling.seen = {0.25f, 0.5f, 0.75f, 0.75f};
  Matrix4x4 cropped = culling.Crop() * view;
  auto onScreen = [&](Vector3 p) {
    std::array<float, 4> c = cropped * std::array<float, 4>{p.x, p.y, p.z, 1};
    return std::array<float, 2>{c[0] / c[3], c[1] / c[3]};
  };
  // The seen part's corners land on the view's corners; depth is left as it was.
  EXPECT_NEAR(onScreen({-1, 0, -2})[0], -1, 1e-5f);
  EXPECT_NEAR(onScreen({-1, 0, -2})[1], -1, 1e-5f);
  EXPECT_NEAR(onScreen({1, 1, -2})[0], 1, 1e-5f);
  EXPECT_NEAR(onScreen({1, 1, -2})[1], 1, 1e-5f);
  for (int col = 0; col < 4; ++col) EXPECT_EQ(cropped(2, col), view(2, col));
  // Nothing seen still gives a usable matrix, one that leaves everything out.
  culling.seen = {0, 0, 0, 0};
  for (float v : culling.Crop().m) EXPECT_TRUE(std::isfinite(v));
  Frustum none = Frustum::Of(culling.Crop() * view);
  EXPECT_FALSE(none.SphereVisible({0.5f, 0.5f, -2}, 0.1f));
}

}  // namespace
}  // namespace tv
