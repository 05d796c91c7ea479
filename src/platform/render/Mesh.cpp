/*
 * Generates vertices and triangles for a set of parametric shapes. Mesh::Build chooses the
 * function for the shape, which appends its geometry through a Builder, and then fits a bounding
 * sphere around the result; MeshCache keeps finished meshes for reuse. Triangles run
 * counter-clockwise seen from outside, and neighbouring flat faces have their own copies of shared
 * corners, so that each keeps its own normal. Texture coordinates follow the shape's dimensions on
 * boxes, wedges, planes and tracks, but stay within 0 to 1 on round shapes.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace tv {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Appends to a mesh it only borrows, which must outlive it. The indices that Add returns are
// positions in that mesh's vertex list.
class Builder {
 public:
  explicit Builder(Mesh& mesh) : mesh_(mesh) {}

  uint32_t Add(Vector3 p, Vector3 n, float u, float v) {
    mesh_.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // Counter-clockwise seen from the side the normal points to.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float uScale = 1, float vScale = 1) {
    // The normal comes from corners a, b and d alone, so the four corners must lie in one plane
    // and run in the stated order; reversing them turns the face inside out.
    Vector3 n = Vector3::Cross(b - a, d - a).normalized();
    uint32_t i = Add(a, n, 0, 0), j = Add(b, n, uScale, 0), k = Add(c, n, uScale, vScale),
             l = Add(d, n, 0, vScale);
    Triangle(i, j, k);
    Triangle(i, k, l);
  }

 private:
  Mesh& mesh_;
};

void Box(Builder& b, Vector3 s) {
  // The box is centred on the origin. Passing the side lengths as texture scales makes a 4 by 2
  // face run from (0, 0) to (4, 2), so a repeating texture keeps its proportions on every side.
  Vector3 h = s * 0.5f;
  auto P = [&](float x, float y, float z) { return Vector3{x * h.x, y * h.y, z * h.z}; };
  b.Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), s.x, s.y);      // +Z
  b.Quad(P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), s.x, s.y);  // -Z
  b.Quad(P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), s.z, s.y);      // +X
  b.Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), s.z, s.y);  // -X
  b.Quad(P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1), s.x, s.z);      // +Y
  b.Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), s.x, s.z);  // -Y
}

void Wedge(Builder& b, Vector3 s) {
  // Centred in x and z, but standing on y = 0 and rising towards +Z. The ramp's texture follows
  // its sloping length: size (2, 3, 4) gives sqrt(9 + 16) = 5.
  float x = s.x / 2, z = s.z / 2, y = s.y;
  float slope = std::sqrt(s.y * s.y + s.z * s.z);
  b.Quad({x, 0, -z}, {-x, 0, -z}, {-x, y, z}, {x, y, z}, s.x, slope);  // the ramp
  b.Quad({-x, 0, z}, {x, 0, z}, {x, y, z}, {-x, y, z}, s.x, s.y);      // back wall
  b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, s.x, s.z);    // bottom
  for (float side : {-1.0f, 1.0f}) {
    Vector3 n{side, 0, 0};
    Vector3 a{side * x, 0, -z}, c{side * x, 0, z}, d{side * x, y, z};
    uint32_t i = b.Add(a, n, 0, 0), j = b.Add(c, n, s.z, 0), k = b.Add(d, n, s.z, s.y);
    // The same three corners appear in opposite rotation from the two sides, so one side swaps its
    // last two indices to face outward.
    if (side > 0)
      b.Triangle(i, k, j);
    else
      b.Triangle(i, j, k);
  }
}

void Plane(Builder& b, Vector3 s) {
  float x = s.x / 2, z = s.z / 2;
  // A single face pointing up (+Y), with nothing on its underside.
  b.Quad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, s.x, s.z);
}

// A smooth surface of revolution around Y: `profile` gives (radius, y) pairs, bottom to top.
void Lathe(Builder& b, int segments, const std::vector<std::pair<float, float>>& profile,
           Vector3 scale) {
  auto count = static_cast<float>(profile.size() - 1);
  for (size_t p = 0; p + 1 < profile.size(); ++p) {
    for (int s = 0; s < segments; ++s) {
      float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
      float v0 = static_cast<float>(p) / count, v1 = static_cast<float>(p + 1) / count;
      auto add = [&](size_t k, float u, float v) {
        auto [r, y] = profile[k];
        float a = 2 * kPi * u;
        Vector3 pos{std::sin(a) * r * scale.x, y * scale.y, std::cos(a) * r * scale.z};
        // Stretching a surface tilts its normals the other way, so the unscaled position is
        // divided by scale where pos multiplies by it. Using that position as the normal suits a
        // profile lying on a sphere about the origin, as Sphere passes.
        Vector3 n = Vector3{std::sin(a) * r / scale.x, y / scale.y, std::cos(a) * r / scale.z};
        return b.Add(pos, n.normalized(), u, v);
      };
      uint32_t i = add(p, u0, v0), j = add(p, u1, v0), k = add(p + 1, u1, v1),
               l = add(p + 1, u0, v1);
      b.Triangle(i, j, k);
      b.Triangle(i, k, l);
    }
  }
}

void Cylinder(Builder& b, Vector3 s, int segments) {
  auto at = [&](float a, float y) {
    return Vector3{std::sin(a) * 0.5f * s.x, y * s.y, std::cos(a) * 0.5f * s.z};
  };
  for (float y : {-0.5f, 0.5f}) {
    Vector3 n{0, y * 2, 0};
    // The caps have their own rim vertices, apart from the side wall's, because their normals
    // point along Y and their texture is a disc centred on (0.5, 0.5).
    uint32_t centre = b.Add({0, y * s.y, 0}, n, 0.5f, 0.5f);
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
      uint32_t p = b.Add(at(a0, y), n, 0.5f + std::sin(a0) / 2, 0.5f + std::cos(a0) / 2);
      uint32_t q = b.Add(at(a1, y), n, 0.5f + std::sin(a1) / 2, 0.5f + std::cos(a1) / 2);
      if (y > 0)
        b.Triangle(centre, p, q);
      else
        b.Triangle(centre, q, p);
    }
  }
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    // Adjacent segments compute the same normal along their common edge, which makes the wall
    // shade as round rather than faceted.
    Vector3 n0{std::sin(a0), 0, std::cos(a0)}, n1{std::sin(a1), 0, std::cos(a1)};
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    uint32_t p = b.Add(at(a0, -0.5f), n0, u0, 0), q = b.Add(at(a1, -0.5f), n1, u1, 0),
             r = b.Add(at(a1, 0.5f), n1, u1, 1), t = b.Add(at(a0, 0.5f), n0, u0, 1);
    b.Triangle(p, q, r);
    b.Triangle(p, r, t);
  }
}

void Sphere(Builder& b, Vector3 s, int segments) {
  std::vector<std::pair<float, float>> profile;
  int rings = std::max(3, segments / 2);
  for (int i = 0; i <= rings; ++i) {
    // Goes from the bottom pole at -90 degrees to the top at +90: 16 segments give 8 rings of 22.5
    // degrees each. The radius is about zero at the poles, so one triangle of each quad there has
    // almost no area.
    float a = kPi * i / rings - kPi / 2;
    profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f});
  }
  Lathe(b, segments, profile, s);
}

void CurvedTrack(Builder& b, const MeshSpec& spec) {
  int n = spec.segments;
  float turn = spec.angle * kPi / 180;
  float side = turn < 0 ? -1.0f : 1.0f;
  float w = spec.size.x / 2, t = spec.size.y;
  float length = std::abs(turn) * spec.radius;
  // The track starts at the origin heading along +Z, and the sign of the angle chooses the side
  // its centre lies on. With radius 10, an angle of 90 ends at (10, rise, 10) and -90 at (-10,
  // rise, 10).
  Vector3 centre{side * spec.radius, 0, 0};
  // offset > 0 is to the right of travel, y relative to the top surface.
  auto point = [&](int i, float offset, float y) {
    float a = std::abs(turn) * i / n;
    // An offset towards the centre shortens the radius. For radius 10 and width 4, the inner edge
    // runs at 8 and the outer at 12, whichever way the track turns.
    float r = spec.radius - side * offset;
    return centre + Vector3{-side * std::cos(a) * r, y + spec.rise * i / n, std::sin(a) * r};
  };
  struct Corner {
    Vector3 p;
    float u, v;
  };
  // Corners counter-clockwise seen from outside.
  auto quad = [&](Corner a, Corner c, Corner d, Corner e) {
    Vector3 nrm = Vector3::Cross(c.p - a.p, e.p - a.p).normalized();
    uint32_t i = b.Add(a.p, nrm, a.u, a.v), j = b.Add(c.p, nrm, c.u, c.v),
             k = b.Add(d.p, nrm, d.u, d.v), l = b.Add(e.p, nrm, e.u, e.v);
    b.Triangle(i, j, k);
    b.Triangle(i, k, l);
  };
  float width = spec.size.x;
  for (int i = 0; i < n; ++i) {
    // Distance is measured along the centre line for both edges, so the texture's cross lines stay
    // square to the track through the bend.
    float v0 = length * i / n, v1 = length * (i + 1) / n;
    auto L = [&](int k, float y) { return point(k, -w, y); };
    auto R = [&](int k, float y) { return point(k, w, y); };
    quad({L(i, 0), 0, v0}, {L(i + 1, 0), 0, v1}, {R(i + 1, 0), width, v1}, {R(i, 0), width, v0});
    quad({L(i, -t), 0, v0}, {R(i, -t), width, v0}, {R(i + 1, -t), width, v1},
         {L(i + 1, -t), 0, v1});
    quad({R(i, 0), 0, v0}, {R(i + 1, 0), 0, v1}, {R(i + 1, -t), t, v1}, {R(i, -t), t, v0});
    quad({L(i, -t), 0, v0}, {L(i + 1, -t), 0, v1}, {L(i + 1, 0), t, v1}, {L(i, 0), t, v0});
  }
}

void Wheel(Builder& b, Vector3 s, int segments) {
  Mesh tyre;
  Builder t(tyre);
  // size.x is the wheel's width and size.y its diameter; size.z is not read.
  Cylinder(t, {s.y, s.x, s.y}, segments);
  // Lay the Y-axis cylinder onto X: (x, y, z) -> (y, -x, z) keeps it right-handed.
  std::vector<uint32_t> moved;
  for (const Vertex& v : tyre.vertices)
    moved.push_back(b.Add({v.py, -v.px, v.pz}, {v.ny, -v.nx, v.nz}, v.u, v.v));
  // moved translates each index of the temporary mesh into its place in b, so this also works when
  // b already holds vertices.
  for (size_t i = 0; i + 2 < tyre.indices.size(); i += 3)
    b.Triangle(moved[tyre.indices[i]], moved[tyre.indices[i + 1]], moved[tyre.indices[i + 2]]);
}
}  // namespace

bool MeshSpec::operator<(const MeshSpec& o) const {
  // A field left out of this comparison would make specs that differ only in it count as the same
  // key.
  return std::tie(shape, size.x, size.y, size.z, radius, angle, rise, segments) <
         std::tie(o.shape, o.size.x, o.size.y, o.size.z, o.radius, o.angle, o.rise, o.segments);
}

Mesh Mesh::Build(const MeshSpec& spec) {
  Mesh mesh;
  Builder b(mesh);
  // Keeps round shapes to at least three sides and limits the vertex count: a request for 500
  // builds 128. CurvedTrack reads the count from its spec, hence the adjusted copy below.
  int segments = std::clamp(spec.segments, 3, 128);
  switch (spec.shape) {
    case MeshShape::Box:
      Box(b, spec.size);
      break;
    case MeshShape::Cylinder:
      Cylinder(b, spec.size, segments);
      break;
    case MeshShape::Sphere:
      Sphere(b, spec.size, segments);
      break;
    case MeshShape::Wedge:
      Wedge(b, spec.size);
      break;
    case MeshShape::Plane:
      Plane(b, spec.size);
      break;
    case MeshShape::CurvedTrack: {
      MeshSpec s = spec;
      s.segments = segments;
      CurvedTrack(b, s);
      break;
    }
    case MeshShape::Wheel:
      Wheel(b, spec.size, segments);
      break;
  }
  mesh.FitBounds();
  return mesh;
}

void Mesh::FitBounds() {
  // With no vertices the bounds keep the values they had.
  if (vertices.empty()) return;
  Vector3 lo{vertices[0].px, vertices[0].py, vertices[0].pz}, hi = lo;
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
    hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
  }
  // The centre is the middle of the bounding box, and the radius reaches the farthest vertex. A
  // box of size (2, 2, 2) gets a radius of sqrt(3), about 1.73.
  boundsCenter = (lo + hi) * 0.5f;
  float radius = 0;
  for (const Vertex& v : vertices)
    radius = std::max(radius, Vector3::Distance(boundsCenter, {v.px, v.py, v.pz}));
  boundsRadius = radius;
}

std::shared_ptr<const Mesh> MeshCache::Get(const MeshSpec& spec) {
  // The key is the spec as given, before clamping, so segment counts of 200 and 300 build equal
  // meshes in separate entries.
  auto& slot = meshes_[spec];
  if (!slot) slot = std::make_shared<const Mesh>(Mesh::Build(spec));
  return slot;
}

}  // namespace tv
