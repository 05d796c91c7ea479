/*
 * Merges still scenery into world-space meshes and keeps watch on the pieces. Build groups the
 * eligible renderers, bakes each group of two or more into a batch and flags its members; Check
 * then compares each showing piece with what was baked and breaks up batches that no longer match.
 * The entries of batches_ and pieces_ at one index belong together, so both must grow and shrink
 * in step.
 */
#include "platform/render/StaticScenery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace tv {

namespace {
// Appends `piece` drawn with `model` to `merged`, in world space.
void Append(Mesh& merged, const Mesh& piece, const Matrix4x4& model) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale; it also
  // changes their length, hence the normalising below.
  Matrix4x4 normals = model.inverse().transpose();
  auto base = static_cast<uint32_t>(merged.vertices.size());
  for (const Vertex& v : piece.vertices) {
    Vector3 p = model.MultiplyPoint3x4({v.px, v.py, v.pz});
    Vector3 n = normals.MultiplyVector({v.nx, v.ny, v.nz}).normalized();
    merged.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v});
  }
  // Indices count from the piece's own first vertex: after a piece of 4 vertices, the next one's
  // index 0 becomes 4.
  for (uint32_t i : piece.indices) merged.indices.push_back(base + i);
}
}  // namespace

Matrix4x4 LocalToWorld(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
  return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

StaticScenery::~StaticScenery() {
  Clear();
}

bool StaticScenery::IsStatic(MeshRenderer& renderer) {
  auto material = renderer.drawnMaterial();
  // A renderer drawing something other than its shared material would lose that look in a batch,
  // which draws with the shared one.
  if (!renderer.isActiveAndEnabled() || !material || material != renderer.sharedMaterial ||
      renderer.hasWillRender())
    return false;
  const Shader& shader = material->shader();
  if (shader.transparent || shader.reflective || shader.family == ShaderFamily::Sky) return false;
  if (renderer.sharedMesh()->vertices.size() > kMaxVertices) return false;
  // A body on any ancestor can move the piece too, so the walk goes up to the root.
  for (const Transform* t = &renderer.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Rigidbody>()) return false;
  return true;
}

void StaticScenery::Build(const std::vector<MeshRenderer*>& renderers) {
  Clear();
  // What a batch shares, then the patch of ground it lies on.
  using Key = std::tuple<const Material*, int, bool, bool, int, int>;
  std::map<Key, std::vector<std::pair<MeshRenderer*, Matrix4x4>>> groups;
  for (MeshRenderer* r : renderers) {
    if (!IsStatic(*r)) continue;
    Matrix4x4 model = LocalToWorld(r->transform());
    Vector3 centre = model.MultiplyPoint3x4(r->sharedMesh()->boundsCenter);
    // Floor, not a plain cast, keeps patches equal across zero: x = -10 gives patch -1 and x = 10
    // gives 0, where a cast would put both in 0.
    Key key{r->sharedMaterial.get(),
            r->gameObject().layer,
            r->castShadows,
            r->receiveShadows,
            static_cast<int>(std::floor(centre.x / kPatch)),
            static_cast<int>(std::floor(centre.z / kPatch))};
    groups[key].emplace_back(r, model);
  }
  for (auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    auto mesh = std::make_shared<Mesh>();
    std::vector<Piece> pieces;
    for (auto& [renderer, model] : members) {
      Append(*mesh, *renderer->sharedMesh(), model);
      // Marks the piece as drawn by its batch; BreakUp clears the mark.
      renderer->inStaticBatch_ = true;
      pieces.push_back({renderer, model, renderer->sharedMesh().get()});
    }
    mesh->FitBounds();
    MeshRenderer& first = *members.front().first;
    batches_.push_back({first.sharedMaterial, std::move(mesh), first.gameObject().layer,
                        first.castShadows, first.receiveShadows, true});
    pieces_.push_back(std::move(pieces));
  }
}

void StaticScenery::Check() {
  // Runs from the last batch down because BreakUp erases at b, which shifts only batches already
  // checked.
  for (size_t b = batches_.size(); b-- > 0;) {
    const Batch& batch = batches_[b];
    size_t hidden = 0;
    bool changed = false;
    for (const Piece& piece : pieces_[b]) {
      MeshRenderer* r = piece.renderer.get();
      if (!r) {
        changed = true;
        break;
      }
      // A hidden piece is not compared, so a change made while it is hidden is noticed once it
      // shows again. Of three pieces, one hidden breaks the batch up; all three hidden only turns
      // shown off.
      if (!r->isActiveAndEnabled()) {
        ++hidden;
        continue;
      }
      const Matrix4x4 model = LocalToWorld(r->transform());
      changed = r->drawnMaterial() != batch.material || r->gameObject().layer != batch.layer ||
                r->castShadows != batch.castShadows || r->receiveShadows != batch.receiveShadows ||
                model.m != piece.model.m || r->sharedMesh().get() != piece.mesh;
      if (changed) break;
    }
    // Some pieces shown and others not: the batch can draw neither way.
    if (changed || (hidden > 0 && hidden < pieces_[b].size()))
      BreakUp(b);
    else
      batches_[b].shown = hidden == 0;
  }
}

// Pieces already destroyed are skipped; the rest get their mark cleared before the list naming
// them goes.
void StaticScenery::BreakUp(size_t batch) {
  for (const Piece& piece : pieces_[batch])
    if (MeshRenderer* r = piece.renderer.get()) r->inStaticBatch_ = false;
  batches_.erase(batches_.begin() + static_cast<std::ptrdiff_t>(batch));
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(batch));
}

void StaticScenery::Clear() {
  while (!batches_.empty()) BreakUp(batches_.size() - 1);
}

void StaticScenery::ReleaseVertices() {
  for (Batch& batch : batches_) {
    // Assigning a new vector frees the memory, which clear() would keep.
    batch.mesh->vertices = std::vector<Vertex>();
    batch.mesh->indices = std::vector<uint32_t>();
  }
}

}  // namespace tv
