#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

Vector3 At(const Mesh& m, uint32_t i) {
  const Vertex& v = m.vertices[i];
  return {v.px, v.py, v.pz};
}

// Every triangle must wind counter-clockwise about its outward side, agree with its vertex
// normals, and sit inside the bounding sphere: the renderer culls and lights by these.
TEST(MeshTest, ConvexShapesFaceOutward) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Wedge,
                          MeshShape::Wheel}) {
    MeshSpec spec{shape, {2, 3, 4}};
    Mesh m = Mesh::Build(spec);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The average of a convex solid's corners lies strictly inside it.
    Vector3 inside;
    for (const Vertex& v : m.vertices) inside += Vector3{v.px, v.py, v.pz};
    inside = inside / static_cast<float>(m.vertices.size());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vector3 a = At(m, m.indices[t]), b = At(m, m.indices[t + 1]), c = At(m, m.indices[t + 2]);
      Vector3 face = Vector3::Cross(b - a, c - a);
      if (face.magnitude() < 1e-6f) continue;
      Vector3 outward = (a + b + c) / 3 - inside;
      EXPECT_GT(Vector3::Dot(face, outward), 0)
          << EnumNames<MeshShape>::names[int(shape)] << " tri " << t / 3;
      const Vertex& v = m.vertices[m.indices[t]];
      EXPECT_GT(Vector3::Dot(face, {v.nx, v.ny, v.nz}), 0)
          << EnumNames<MeshShape>::names[int(shape)] << " tri " << t / 3;
      for (Vector3 p : {a, b, c})
        EXPECT_LE(Vector3::Distance(p, m.boundsCenter), m.boundsRadius + 1e-4f);
    }
  }
}

TEST(MeshTest, ACurvedTrackEndsWhereItsTurnSays) {
  // A right-hand quarter turn of radius 10 from the origin ends 10 right and 10 ahead, heading
  // +X, having climbed its rise; its road faces up.
  MeshSpec spec{MeshShape::CurvedTrack, {6, 0.5f, 1}, 10, 90, 2, 32};
  Mesh m = Mesh::Build(spec);
  float maxX = -1e9f, maxZ = -1e9f, maxY = -1e9f;
  for (const Vertex& v : m.vertices) {
    maxX = std::max(maxX, v.px);
    maxZ = std::max(maxZ, v.pz);
    maxY = std::max(maxY, v.py);
  }
  EXPECT_NEAR(maxX, 10, 0.01f);
  EXPECT_NEAR(maxZ, 13, 0.01f) << "the outer edge, 3 beyond the centre line";
  EXPECT_NEAR(maxY, 2, 0.01f);
  const Vertex& top = m.vertices[0];
  EXPECT_GT(top.ny, 0.99f);
  MeshSpec left = spec;
  left.angle = -90;
  float minX = 1e9f;
  for (const Vertex& v : Mesh::Build(left).vertices) minX = std::min(minX, v.px);
  EXPECT_NEAR(minX, -10, 0.01f);
}

TEST(MeshTest, OneMeshPerDistinctSpec) {
  MeshCache cache;
  MeshSpec wheel{MeshShape::Wheel, {0.3f, 0.7f, 0.7f}};
  EXPECT_EQ(cache.Get(wheel), cache.Get(wheel));
  MeshSpec bigger = wheel;
  bigger.size.y = 1.5f;
  EXPECT_NE(cache.Get(wheel), cache.Get(bigger));
}

}  // namespace
}  // namespace tv
