#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace tv {

class Material;
class MeshRenderer;
class Transform;

// The matrix a renderer draws its object's mesh with: local to world, through every parent.
Matrix4x4 LocalToWorld(const Transform& transform);

// Scenery that never moves (road decks, kit pieces, props, arena walls) merged, per material and
// per patch of ground, into a few meshes in world space, so that a software rasteriser shades,
// sets up and bins a handful of draws instead of one per piece. Colliders and objects stay as
// they are: only the drawing is shared. A merged piece that moves, changes its material, stops
// showing or is destroyed breaks up its batch, whose pieces are then drawn one by one again.
class StaticScenery {
 public:
  static constexpr float kPatch = 60;           // m: the side of the square a batch gathers from
  static constexpr size_t kMaxVertices = 4096;  // of a piece: a larger mesh is a draw well spent

  struct Batch {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;  // in world space
    int layer = 0;
    bool castShadows = true, receiveShadows = true;
    // This frame (Check): every piece shows. A batch whose pieces all hide (a level not being
    // played) is kept but not drawn.
    bool shown = false;
  };

  StaticScenery() = default;
  ~StaticScenery();
  StaticScenery(const StaticScenery&) = delete;
  StaticScenery& operator=(const StaticScenery&) = delete;

  // Whether `renderer` may be merged: it shows now, with the shared opaque material of its
  // scene data, nothing hooked before its draws, a mesh of at most kMaxVertices, and no body
  // of physics on its object or above it.
  static bool IsStatic(MeshRenderer& renderer);

  // Merges the static ones among `renderers`, replacing what was merged before. Patches with a
  // single piece of a kind are left to be drawn on their own.
  void Build(const std::vector<MeshRenderer*>& renderers);
  // Once a frame before drawing: breaks up the batches whose pieces changed, and notes which
  // are shown.
  void Check();
  void Clear();
  // Lets the merged meshes' vertices and indices go, keeping their bounds: for when the
  // graphics card holds its own copy of each, which is all that draws them from then on.
  void ReleaseVertices();
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  struct Piece {
    Ref<MeshRenderer> renderer;
    Matrix4x4 model;
    const Mesh* mesh;  // merged: a new shape or size breaks the batch up
  };
  void BreakUp(size_t batch);

  std::vector<Batch> batches_;
  std::vector<std::vector<Piece>> pieces_;  // per batch
};

}  // namespace tv
