/*
 * Merges small scenery pieces into shared meshes and checks which pieces qualify, what the merged
 * geometry holds and when a batch must be given up. Each test builds its pieces under one root and
 * calls Merge, which creates the batches and marks the merged renderers. Changes made to the
 * pieces afterwards take effect on the batches when Check runs: it keeps a batch, hides it or
 * breaks it up. The inStaticBatch flag on a renderer and the list of batches have to agree
 * throughout, or a piece would be drawn twice or not at all.
 */
#include "platform/render/StaticScenery.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

// Scenery under one root: pieces made with `Piece`, merged by `Merge` from what is live.
struct Scenery {
  Scenery() { root = ctx.makeObject("Level"); }
  // Adds a renderer under the given parent, or under the root when there is none. Each piece is 6
  // long in z, so two pieces placed 6 apart in z meet end to end.
  MeshRenderer* Piece(const char* name, Vector3 at, std::shared_ptr<Material> material,
                      Transform* parent = nullptr) {
    GameObject* o = ctx.makeObject(name, parent ? parent : &root->transform());
    o->transform().localPosition = at;
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = {2, 0.5f, 6};
    r->sharedMaterial = std::move(material);
    return r;
  }
  // Rebuilds from every renderer registered with the engine's graphics, so pieces need no separate
  // list here.
  void Merge() { scenery.Build(ctx.engine().graphics().renderers.all()); }

  // Members are destroyed in reverse order, so the scenery goes before the context that owns the
  // objects its batches were built from.
  SceneTestContext ctx;
  GameObject* root = nullptr;
  StaticScenery scenery;
  std::shared_ptr<Material> asphalt = std::make_shared<Material>("Asphalt");
  std::shared_ptr<Material> grass = std::make_shared<Material>("Grass");
};

Vector3 Position(const Vertex& v) {
  return {v.px, v.py, v.pz};
}

TEST(StaticScenery, WhatCountsAsStatic) {
  struct Case {
    const char* what;
    bool isStatic;
    std::function<void(Scenery&, MeshRenderer&)> make;
  };
  // The first case changes nothing and shows that the plain piece qualifies, so each later refusal
  // comes from its one change. Calling material() is itself such a change: it gives the renderer a
  // copy of its own.
  const Case cases[] = {
      {"a piece of scenery", true, [](Scenery&, MeshRenderer&) {}},
      {"a body of physics", false,
       [](Scenery&, MeshRenderer& r) { r.gameObject().AddComponent<Rigidbody>(); }},
      {"a body of physics above it", false,
       [](Scenery& s, MeshRenderer&) { s.root->AddComponent<Rigidbody>(); }},
      {"its own copy of the material", false, [](Scenery&, MeshRenderer& r) { r.material(); }},
      {"a see-through material", false,
       [](Scenery&, MeshRenderer& r) { r.sharedMaterial->SetShader("Transparent/Diffuse"); }},
      {"a mirror's material", false,
       [](Scenery&, MeshRenderer& r) {
         r.sharedMaterial->SetShader("Reflective/Bumped Specular");
       }},
      {"a hook before its draws", false, [](Scenery&, MeshRenderer& r) { r.AddWillRender([] {}); }},
      {"hidden", false, [](Scenery&, MeshRenderer& r) { r.gameObject().SetActive(false); }},
      {"a large mesh", false,
       [](Scenery&, MeshRenderer& r) {
         r.mesh = MeshShape::Sphere;
         r.segments = 128;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenery s;
    MeshRenderer* r = s.Piece("Deck", {}, s.asphalt);
    c.make(s, *r);
    EXPECT_EQ(StaticScenery::IsStatic(*r), c.isStatic);
  }
}

TEST(StaticScenery, MergesPiecesPerMaterialInWorldSpace) {
  Scenery s;
  // Moving the root away from the origin tells world space from local space: DeckA sits at local
  // (0, 0, 0) but its vertices must be merged around (100, 5, 0).
  s.root->transform().localPosition = {100, 5, 0};
  MeshRenderer* a = s.Piece("DeckA", {0, 0, 0}, s.asphalt);
  MeshRenderer* b = s.Piece("DeckB", {0, 0, 6}, s.asphalt);
  b->transform().localRotation = Quaternion::Euler(0, 90, 0);
  b->transform().localScale = {1, 2, 1};
  MeshRenderer* c = s.Piece("DeckC", {0, 0, 12}, s.asphalt);
  c->castShadows = false;  // drawn the same, but not into the shadow map: a batch of its own
  s.Piece("HillA", {10, 0, 0}, s.grass);
  s.Piece("HillB", {10, 0, 8}, s.grass);
  s.Merge();

  // Five pieces give two batches: DeckA with DeckB, and HillA with HillB. DeckC shares the asphalt
  // but not the shadow setting, so it stays out.
  ASSERT_EQ(s.scenery.batches().size(), 2u);
  EXPECT_TRUE(a->inStaticBatch());
  EXPECT_TRUE(b->inStaticBatch());
  EXPECT_FALSE(c->inStaticBatch()) << "alone of its kind: nothing to merge it with";
  const StaticScenery::Batch* deck = nullptr;
  for (const auto& batch : s.scenery.batches())
    if (batch.material == s.asphalt) deck = &batch;
  ASSERT_NE(deck, nullptr);
  EXPECT_TRUE(deck->castShadows);

  // Every piece's corners where its object draws them, its normals turned with it, and its
  // triangles indexing its own corners.
  const Mesh& merged = *deck->mesh;
  const auto& piece = *a->sharedMesh();
  ASSERT_EQ(merged.vertices.size(), 2 * piece.vertices.size());
  ASSERT_EQ(merged.indices.size(), 2 * piece.indices.size());
  // The pieces lie one after the other in the merged mesh, a's vertices at 0 to n - 1 and b's from
  // n on.
  size_t n = piece.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& local = piece.vertices[i];
    for (auto [r, at] : {std::pair{a, 0 * n}, std::pair{b, 1 * n}}) {
      Vector3 expected = r->transform().TransformPoint(Position(local));
      EXPECT_LT(Vector3::Distance(Position(merged.vertices[at + i]), expected), 1e-4f);
    }
    // The expected normal is only rotated, although b is also stretched to twice its height.
    Vector3 normal = b->transform().rotation() * Vector3{local.nx, local.ny, local.nz};
    const Vertex& turned = merged.vertices[n + i];
    EXPECT_LT(Vector3::Distance({turned.nx, turned.ny, turned.nz}, normal), 1e-4f);
  }
  // The second piece's indices are shifted by n. Unshifted, they would draw a's corners a second
  // time.
  for (size_t i = 0; i < piece.indices.size(); ++i)
    EXPECT_EQ(merged.indices[piece.indices.size() + i], piece.indices[i] + n);
  for (const Vertex& v : merged.vertices)
    EXPECT_LE(Vector3::Distance(Position(v), merged.boundsCenter), merged.boundsRadius + 1e-4f);
}

// Once the graphics card holds the merged meshes their vertices go; the bounds that cull them
// and the batches themselves stay.
TEST(StaticScenery, ReleasedVerticesKeepTheBatchesAndTheirBounds) {
  Scenery s;
  s.Piece("DeckA", {0, 0, 0}, s.asphalt);
  s.Piece("DeckB", {0, 0, 6}, s.asphalt);
  s.Merge();
  ASSERT_EQ(s.scenery.batches().size(), 1u);
  const Mesh& merged = *s.scenery.batches()[0].mesh;
  // The bounds are copied by value because `merged` refers to the live mesh and would show any
  // change made by the release.
  Vector3 centre = merged.boundsCenter;
  float radius = merged.boundsRadius;
  ASSERT_GT(radius, 0);

  s.scenery.ReleaseVertices();
  // Capacity, not size, shows that the memory was given back; a merely cleared vector would keep
  // it.
  EXPECT_EQ(merged.vertices.capacity(), 0u);
  EXPECT_EQ(merged.indices.capacity(), 0u);
  EXPECT_EQ(merged.boundsCenter, centre);
  EXPECT_EQ(merged.boundsRadius, radius);
  // Check has to work without the released vertices, and must not mistake their absence for a
  // change to the pieces.
  s.scenery.Check();
  ASSERT_EQ(s.scenery.batches().size(), 1u) << "nothing about the pieces changed";
  EXPECT_TRUE(s.scenery.batches()[0].shown);
}

TEST(StaticScenery, FarApartPiecesAreBatchedApart) {
  Scenery s;
  // Two pairs of neighbours, 10 apart within a pair and ten patches between the pairs, so one
  // material ends up in two batches.
  for (float z : {0.0f, 10.0f, 10 * StaticScenery::kPatch, 10 * StaticScenery::kPatch + 10})
    s.Piece("Deck", {0, 0, z}, s.asphalt);
  s.Merge();
  // Each batch stays small enough for the camera to leave it out when it looks elsewhere.
  ASSERT_EQ(s.scenery.batches().size(), 2u);
  for (const auto& batch : s.scenery.batches())
    EXPECT_LT(batch.mesh->boundsRadius, StaticScenery::kPatch);
}

// Each change to a merged piece, and whether its batch survives it.
TEST(StaticScenery, AChangedPieceBreaksItsBatchUp) {
  struct Case {
    const char* change;
    std::function<void(Scenery&, MeshRenderer&)> apply;
  };
  const Case cases[] = {
      {"moved", [](Scenery&, MeshRenderer& r) { r.transform().localPosition.x += 0.5f; }},
      {"its parent moved",
       [](Scenery& s, MeshRenderer&) { s.root->transform().localPosition.y += 1; }},
      {"turned",
       [](Scenery&, MeshRenderer& r) { r.transform().localRotation = Quaternion::Euler(0, 5, 0); }},
      {"resized", [](Scenery&, MeshRenderer& r) { r.size.x = 3; }},
      {"given its own material", [](Scenery&, MeshRenderer& r) { r.material(); }},
      {"stopped casting shadows", [](Scenery&, MeshRenderer& r) { r.castShadows = false; }},
      {"hidden while the others show",
       [](Scenery&, MeshRenderer& r) { r.gameObject().SetActive(false); }},
      {"destroyed", [](Scenery&, MeshRenderer& r) { Destroy(&r.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Scenery s;
    MeshRenderer* changed = s.Piece("DeckA", {0, 0, 0}, s.asphalt);
    MeshRenderer* other = s.Piece("DeckB", {0, 0, 6}, s.asphalt);
    s.Merge();
    // A check before any change must leave the batch whole and shown, which ties the break-up
    // below to the change alone.
    s.scenery.Check();
    ASSERT_EQ(s.scenery.batches().size(), 1u);
    ASSERT_TRUE(s.scenery.batches()[0].shown);

    c.apply(s, *changed);
    s.scenery.Check();
    EXPECT_TRUE(s.scenery.batches().empty());
    EXPECT_FALSE(other->inStaticBatch()) << "drawn on its own again";
    // A destroyed renderer must not be read again, so only the surviving piece is checked in that
    // case. Building a std::string makes this compare the text and not the pointers.
    if (c.change != std::string("destroyed")) {
      EXPECT_FALSE(changed->inStaticBatch());
    }
  }
}

TEST(StaticScenery, ABatchWhosePiecesAllHideWaitsUnshown) {
  Scenery s;
  s.Piece("DeckA", {0, 0, 0}, s.asphalt);
  s.Piece("DeckB", {0, 0, 6}, s.asphalt);
  s.Merge();

  // Hiding the root hides both pieces at once, so the merged mesh is still right and can be kept
  // for when they return. Hiding just one piece breaks the batch up instead.
  s.root->SetActive(false);
  s.scenery.Check();
  ASSERT_EQ(s.scenery.batches().size(), 1u);
  EXPECT_FALSE(s.scenery.batches()[0].shown);

  s.root->SetActive(true);
  s.scenery.Check();
  ASSERT_EQ(s.scenery.batches().size(), 1u);
  EXPECT_TRUE(s.scenery.batches()[0].shown);
}

TEST(StaticScenery, MergingAgainOrClearingHandsThePiecesBack) {
  Scenery s;
  MeshRenderer* a = s.Piece("DeckA", {0, 0, 0}, s.asphalt);
  MeshRenderer* b = s.Piece("DeckB", {0, 0, 6}, s.asphalt);
  s.Merge();
  // With different materials neither piece has a partner, so the second merge must drop the old
  // batch and clear both flags, not just add new batches.
  b->sharedMaterial = s.grass;
  s.Merge();
  EXPECT_TRUE(s.scenery.batches().empty());
  EXPECT_FALSE(a->inStaticBatch());
  EXPECT_FALSE(b->inStaticBatch());

  b->sharedMaterial = s.asphalt;
  s.Merge();
  ASSERT_TRUE(a->inStaticBatch());
  s.scenery.Clear();
  EXPECT_FALSE(a->inStaticBatch());
  EXPECT_FALSE(b->inStaticBatch());
}

}  // namespace
}  // namespace tv
