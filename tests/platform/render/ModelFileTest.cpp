/*
 * Loads a real car model and checks its parts, materials, scale and direction, then feeds the
 * loader three bad files. The good path loads the same path twice and looks parts up by name. The
 * bad path expects a ModelError whose text holds both the file's path and the kind of fault.
 */
#include "platform/render/ModelFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/TempDir.h"

namespace tv {
namespace {

const std::filesystem::path kCars = std::filesystem::path(TARVELO_SOURCE_DATA_DIR) / "models/cars";

TEST(ModelFileTest, ACarBodyLoadsAsNamedPartsWithTheirMaterialsFacingForward) {
  auto model = ModelFile::Load(kCars / "Pickup.glb");
  ASSERT_TRUE(model);
  EXPECT_EQ(model, ModelFile::Load(kCars / "Pickup.glb")) << "read once";
  const ModelFile::Part* body = model->Find("Body");
  const ModelFile::Part* glass = model->Find("Cabin");
  const ModelFile::Part* front = model->Find("Bumper");
  ASSERT_TRUE(body && glass && front);
  EXPECT_EQ(body->material, "body");
  EXPECT_EQ(glass->material, "CarGlass");
  // A plain box is 12 triangles, or 36 indices, so a larger count means extra geometry.
  EXPECT_GT(body->mesh->indices.size(), 36u) << "rounded, not a bare box";
  EXPECT_EQ(body->mesh->indices.size() % 3, 0u);
  // Authored in metres, the bumper ahead of the body's middle and the body about a car long.
  EXPECT_GT(front->mesh->boundsCenter.z, 2);
  EXPECT_NEAR(body->mesh->boundsRadius, 2.3f, 0.3f);
  EXPECT_FALSE(model->Find("Wing"));
}

TEST(ModelFileTest, AMissingMalformedOrOversizedFileStopsTheLoadNamingIt) {
  TempDir dir;
  auto garbage = dir.path() / "broken.glb";
  std::ofstream(garbage) << "glTF but not really";
  auto huge = dir.path() / "huge.glb";
  {
    std::ofstream out(huge, std::ios::binary);
    // Seeking past the limit and writing one byte gives a length of kMostBytes + 2 without writing
    // the rest. The enclosing block closes the stream, so the byte is flushed before Load opens
    // the file.
    out.seekp(static_cast<std::streamoff>(ModelFile::kMostBytes) + 1);
    out.put('x');
  }
  struct Case {
    std::filesystem::path file;
    const char* fault;
  };
  for (const Case& c : {Case{dir.path() / "absent.glb", "cannot be read"},
                        Case{garbage, "not a model"}, Case{huge, "more than"}}) {
    try {
      ModelFile::Load(c.file);
      ADD_FAILURE() << c.file << " loaded";
    } catch (const ModelError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace tv
