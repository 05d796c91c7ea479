#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/reflect/EnumNames.h"

namespace tv {

// The primitives a MeshRenderer can show, all centred on the object's origin unless noted.
enum class MeshShape {
  Box,          // size = edge lengths
  Cylinder,     // along Y: size.x, size.z diameters, size.y height
  Sphere,       // size = diameters
  Wedge,        // a ramp rising toward +Z: size.x wide, size.y high at the far end, size.z long;
                // its bottom is at y = 0
  Plane,        // flat, facing up: size.x by size.z
  CurvedTrack,  // a road arc from the origin heading +Z, turning right by `angle` degrees
                // (left when negative) around a centre `radius` to the side, climbing `rise`;
                // size.x wide, size.y thick, top surface at y = 0
  Wheel,        // a tyre along X: size.x wide, size.y diameter
};

template <>
struct EnumNames<MeshShape> {
  static constexpr bool defined = true;
  static constexpr std::array<const char*, 7> names = {"Box",   "Cylinder",    "Sphere", "Wedge",
                                                       "Plane", "CurvedTrack", "Wheel"};
};

struct MeshSpec {
  MeshShape shape = MeshShape::Box;
  Vector3 size = Vector3::one();
  float radius = 10;  // CurvedTrack: metres from the centre line to the turn's centre
  float angle = 90;   // CurvedTrack: degrees turned
  float rise = 0;     // CurvedTrack: metres climbed over the arc
  int segments = 16;  // round shapes and arcs: 3..128
  bool operator==(const MeshSpec&) const = default;
  bool operator<(const MeshSpec& o) const;
};

struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

// Triangles with normals and texture coordinates; built once per distinct spec and shared.
class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Vector3 boundsCenter;
  float boundsRadius = 0;  // a sphere around every vertex

  static Mesh Build(const MeshSpec& spec);
  // Sets the bounds to the sphere round the vertices' box centre through the farthest vertex.
  void FitBounds();
};

// Shared meshes by spec, so six cars' wheels are one mesh.
class MeshCache {
 public:
  std::shared_ptr<const Mesh> Get(const MeshSpec& spec);

 private:
  std::map<MeshSpec, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace tv
