/*
 * Shows model files on scene objects and checks the parts, materials and mesh sharing that result,
 * then the errors for bad input. Show creates the object and its look in one batch, and Drawn
 * fetches the mesh a named part draws, so that the tests can compare mesh pointers between copies.
 */
#include "content/ModelLook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/TempDir.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

ModelLook* Show(test::SceneTestContext& ctx, const std::string& name, const std::string& model,
                Vector3 scale = Vector3::one()) {
  GameObject* object = ctx.makeObject(name);
  // Model and scale are set before the batch ends, so the look has both when the batch closes.
  ctx.engine().world().BeginBatch();
  auto* look = object->AddComponent<ModelLook>();
  look->model = model;
  look->scale = scale;
  ctx.engine().world().EndBatch();
  return look;
}

// Null when the part or its renderer is missing. The pointer itself matters: equal pointers mean
// that two looks share one mesh.
const Mesh* Drawn(ModelLook* look, const char* part) {
  Transform* t = look->transform().Find(std::string("Model/") + part);
  if (!t) return nullptr;
  auto* r = t->gameObject().GetComponent<MeshRenderer>();
  return r ? r->model.get() : nullptr;
}

TEST(ModelLookTest, ShowsEveryPartWithItsMaterialOneMeshForEveryCopyOfASize) {
  test::SceneTestContext ctx;
  ModelLook* a = Show(ctx, "TreeA", "models/props/Tree.glb");
  ModelLook* b = Show(ctx, "TreeB", "models/props/Tree.glb");
  ModelLook* wide = Show(ctx, "Wide", "models/props/Tree.glb", {2, 1, 1});
  ModelLook* wider = Show(ctx, "Wider", "models/props/Tree.glb", {2, 1, 1});

  Transform* trunk = a->transform().Find("Model/Trunk");
  ASSERT_TRUE(trunk && Drawn(a, "Crown"));
  EXPECT_EQ(trunk->gameObject().GetComponent<MeshRenderer>()->sharedMaterial->name, "Bark");
  EXPECT_EQ(Drawn(a, "Crown"), Drawn(b, "Crown")) << "one mesh for every tree";
  EXPECT_EQ(Drawn(wide, "Crown"), Drawn(wider, "Crown")) << "one for every tree of a size";
  // Scale is part of what decides sharing, so {2, 1, 1} gets a mesh apart from the unscaled one.
  // An assert, as the next line dereferences both.
  ASSERT_NE(Drawn(wide, "Crown"), Drawn(a, "Crown"));
  EXPECT_GT(Drawn(wide, "Crown")->boundsRadius, Drawn(a, "Crown")->boundsRadius * 1.5f);
  // The stretch goes into the mesh, not the object's transform.
  EXPECT_EQ(wide->transform().localScale, Vector3::one()) << "the object itself keeps its size";
}

TEST(ModelLookTest, AFaultyModelStopsTheLoadNamingTheFileAndTheFault) {
  TempDir dir;
  std::ofstream(dir / "broken.glb") << "glTF but not really";
  // One triangle drawn with a material the game does not have.
  std::ofstream(dir / "stranger.gltf") << R"({"asset": {"version": "2.0"}, "scene": 0,
    "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "name": "Plate"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
    "materials": [{"name": "Nope"}],
    "buffers": [{"byteLength": 36,
      "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 1, 0]}]})";
  struct Case {
    std::string model;
    Vector3 scale;
    std::string fault;
  };
  // The last case zeroes a single axis of an otherwise good model: 1 on x and z does not make up
  // for 0 on y.
  const Case cases[] = {
      {(dir / "absent.glb").string(), Vector3::one(), "cannot be read"},
      {(dir / "broken.glb").string(), Vector3::one(), "not a model"},
      {(dir / "stranger.gltf").string(), Vector3::one(), "part 'Plate': no material 'Nope'"},
      {"", Vector3::one(), "names no file"},
      {"models/props/Tree.glb", {1, 0, 1}, "not above zero"},
  };
  test::SceneTestContext ctx;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    try {
      Show(ctx, "Piece", c.model, c.scale);
      ADD_FAILURE() << "shown";
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
      // The case without a file name has no path to look for in the message.
      if (!c.model.empty()) {
        EXPECT_NE(what.find(c.model), std::string::npos) << what;
      }
    }
  }
}

}  // namespace
}  // namespace tv
