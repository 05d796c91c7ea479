#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tv {

// Shows a primitive mesh with a material on this object. The mesh is built, once per distinct
// shape and size, the first time a window draws it.
class MeshRenderer : public Behaviour {
 public:
  MeshShape mesh = MeshShape::Box;
  Vector3 size = Vector3::one();  // metres; see MeshShape for each shape's reading
  float radius = 10;              // CurvedTrack
  float angle = 90;               // CurvedTrack, degrees
  float rise = 0;                 // CurvedTrack, metres
  int segments = 16;              // round shapes and arcs
  std::shared_ptr<Material> sharedMaterial;
  // A mesh read from a model file (ModelFile): when set, drawn instead of the primitive.
  std::shared_ptr<const Mesh> model;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own copy of its material, made from the shared one on first use; changing
  // it changes this renderer only.
  Material& material();
  // The materials drawn: the own copy once there is one, else the shared material.
  std::vector<std::shared_ptr<Material>> sharedMaterials() const;
  std::shared_ptr<Material> drawnMaterial() const;

  MeshSpec spec() const { return {mesh, size, radius, angle, rise, segments}; }
  // The model when there is one, else the mesh for the current shape and size, shared with
  // every renderer of the same spec.
  std::shared_ptr<const Mesh> sharedMesh();

  // Called once per camera just before that camera draws this object (mirrors use it).
  void AddWillRender(std::function<void()> hook);
  void WillRender();
  bool hasWillRender() const { return !willRender_.empty(); }
  // Drawn as a piece of a merged batch of static scenery, not on its own.
  bool inStaticBatch() const { return inStaticBatch_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class StaticScenery;
  std::shared_ptr<Material> own_;
  std::shared_ptr<const Mesh> built_;
  MeshSpec builtSpec_;
  std::vector<std::function<void()>> willRender_;
  bool inStaticBatch_ = false;
};

}  // namespace tv
