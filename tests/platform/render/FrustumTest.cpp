/*
 * Builds view volumes from projection matrices and tests bounding spheres against them. Each test
 * passes a table of labelled spheres to one shared helper, which compares the visibility answer
 * with the expected one. A sphere counts as visible when it reaches into the volume, even if its
 * centre lies outside.
 */
#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct SphereCase {
  const char* what;
  Vector3 centre;
  float radius;
  bool visible;
};

void ExpectCases(const Frustum& frustum, std::initializer_list<SphereCase> cases) {
  // The label is printed on failure, since all cases share this one expectation.
  for (const SphereCase& c : cases)
    EXPECT_EQ(frustum.SphereVisible(c.centre, c.radius), c.visible) << c.what;
}

// A camera at the origin looking down GL's -Z, 90 degrees high on a square picture, 1 to 100 m.
TEST(FrustumTest, APerspectiveViewKeepsWhatCrossesItAndDropsWhatLiesOutside) {
  // At 90 degrees the sides slope at 45, so at depth 10 the edge is 10 from the axis. A centre at
  // x = -13 is 3 / sqrt(2), about 2.12, from the side plane, beyond its radius of 2; at x = -11 it
  // is only 0.71 away.
  ExpectCases(Frustum::Of(Matrix4x4::Perspective(90, 1, 1, 100)),
              {{"straight ahead", {0, 0, -10}, 1, true},
               {"behind the camera", {0, 0, 10}, 1, false},
               {"in front of the near plane", {0, 0, -0.2f}, 0.5f, false},
               {"past the far plane", {0, 0, -102}, 1, false},
               {"straddling the far plane", {0, 0, -100.5f}, 1, true},
               {"beside the left edge", {-13, 0, -10}, 2, false},
               {"touching the left edge", {-11, 0, -10}, 2, true},
               {"above the top edge", {0, 13, -10}, 2, false},
               {"below the bottom edge", {0, -13, -10}, 2, false},
               {"huge, centred off to one side", {-300, 0, -10}, 400, true}});
}

// A sun's square: 20 m wide, 50 m deep.
TEST(FrustumTest, AnOrthographicBoxCullsByItsSidesAndDepth) {
  ExpectCases(Frustum::Of(Matrix4x4::Ortho(-10, 10, -10, 10, 0, 50)),
              {{"in the middle", {0, 0, -25}, 1, true},
               {"just past a side", {11.5f, 0, -25}, 1, false},
               {"overlapping a side", {10.5f, 0, -25}, 1, true},
               {"behind the box", {0, 0, 5}, 1, false},
               {"beyond its depth", {0, 0, -52}, 1, false}});
}

TEST(FrustumTest, TheCameraMovingCarriesTheVolumeWithIt) {
  Matrix4x4 view = Matrix4x4::Translate({-50, 0, 0});  // the camera stands at x = 50
  // The view is applied to a point first, then the projection, so the spheres below are given in
  // world space.
  Frustum frustum = Frustum::Of(Matrix4x4::Perspective(90, 1, 1, 100) * view);
  ExpectCases(frustum, {{"ahead of the moved camera", {50, 0, -10}, 1, true},
                        {"ahead of where it was", {0, 0, -10}, 1, false}});
}

}  // namespace
}  // namespace tv
