#include "platform/render/ReflectionCulling.h"

#include <gtest/gtest.h>

#include <numbers>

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

}  // namespace
}  // namespace tv
