#include "platform/render/ReflectionCulling.h"

#include <algorithm>
#include <vector>

#include "platform/render/Mesh.h"

namespace tv {

namespace {
constexpr float kSmallestTexels = 2;  // across, of what the reflection still draws
constexpr float kInFront = 1e-5f;     // clip-space w of the nearest point that counts
constexpr float kThinnest = 1e-4f;    // of a crop's half-size, so that it stays invertible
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

Matrix4x4 ReflectionCulling::Crop() const {
  // In clip space, x' = (x - c w) / h for the seen part's centre c and half-size h in NDC.
  float cx = seen[0] + seen[2] - 1, cy = seen[1] + seen[3] - 1;
  float hx = std::max(seen[2] - seen[0], kThinnest), hy = std::max(seen[3] - seen[1], kThinnest);
  Matrix4x4 crop;
  crop(0, 0) = 1 / hx;
  crop(0, 3) = -cx / hx;
  crop(1, 1) = 1 / hy;
  crop(1, 3) = -cy / hy;
  return crop;
}

ReflectionCulling::Rect ReflectionCulling::SeenPart(const Mesh& mesh,
                                                    const Matrix4x4& clipFromMesh) {
  std::vector<std::array<float, 4>> clip;
  clip.reserve(mesh.vertices.size());
  for (const Vertex& v : mesh.vertices)
    clip.push_back(clipFromMesh * std::array<float, 4>{v.px, v.py, v.pz, 1});
  Rect r{1, 1, 0, 0};
  auto add = [&](const std::array<float, 4>& c) {
    float u = std::clamp(0.5f + 0.5f * c[0] / c[3], 0.0f, 1.0f);
    float v = std::clamp(0.5f + 0.5f * c[1] / c[3], 0.0f, 1.0f);
    r = {std::min(r[0], u), std::min(r[1], v), std::max(r[2], u), std::max(r[3], v)};
  };
  // Each triangle's corners in front of the eye, and where its edges pass the eye's plane.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (size_t e = 0; e < 3; ++e) {
      const auto& a = clip[mesh.indices[t + e]];
      const auto& b = clip[mesh.indices[t + (e + 1) % 3]];
      if (a[3] > kInFront) add(a);
      if ((a[3] > kInFront) != (b[3] > kInFront)) {
        float s = (kInFront - a[3]) / (b[3] - a[3]);
        std::array<float, 4> cut{};
        for (size_t i = 0; i < 4; ++i) cut[i] = a[i] + (b[i] - a[i]) * s;
        add(cut);
      }
    }
  if (r[0] >= r[2] || r[1] >= r[3]) return {0, 0, 0, 0};
  return r;
}

}  // namespace tv
