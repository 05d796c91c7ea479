/*
 * Puts a look on a car and checks what it draws, then feeds the look catalog faulty files. The
 * first test sets up the component inside a world batch and inspects the resulting child objects.
 * The other two write a JSON file to a temporary folder, load it with a predicate that says which
 * materials exist, and expect a DataError whose text leads back to the fault.
 */
#include "content/CarLook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/CarLookCatalog.h"
#include "content/SceneCatalog.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/TempDir.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// An absolute path, since the look files that name this wheel are written to a temporary folder; a
// valid wheel leaves the part under test as the fault.
const std::string kWheel = std::string(TARVELO_SOURCE_DATA_DIR) + "/models/cars/Wheel.glb";

TEST(CarLookTest, DressesTheBodyAndTheWheelsTheVehicleTurns) {
  test::SceneTestContext ctx;
  GameObject* car = ctx.makeObject("Player");
  GameObject* front = ctx.makeObject("WheelFL", &car->transform());
  front->transform().localPosition = {-1, 0.5f, 2};
  // The fields are filled in before the batch ends, so the look has its name and paint by the time
  // the batch closes.
  ctx.engine().world().BeginBatch();
  auto* look = car->AddComponent<CarLook>();
  look->look = "MonsterTruck";
  look->bodyMaterial = AssetTraits<Material>::Load("CarBody_Blue");
  ctx.engine().world().EndBatch();

  Transform* body = car->transform().Find("Look/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject().GetComponent<MeshRenderer>()->sharedMaterial, look->bodyMaterial);
  // Only WheelFL was made by the test; the other names are found here because the look adds the
  // wheels the car lacks.
  for (const char* name : CarLookCatalog::kWheels) {
    Transform* wheel = car->transform().Find(name);
    ASSERT_NE(wheel, nullptr) << name;
    Transform* tyre = wheel->Find("Model/Tyre");
    ASSERT_NE(tyre, nullptr) << name;
    auto* drawn = tyre->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->model) << name;
    EXPECT_GT(drawn->model->boundsRadius, 0.6f) << "monster trucks have big wheels";
    EXPECT_EQ(drawn->sharedMaterial->name, "Tyre");
    EXPECT_NE(wheel->Find("Model/Rim"), nullptr) << name;
  }
  EXPECT_EQ(front->transform().localPosition, (Vector3{-1, 0.5f, 2}))
      << "the car's own wheel stays";
  int wheelsNamedFL = 0;
  for (Transform* child : car->transform().children())
    wheelsNamedFL += child->gameObject().name == "WheelFL";
  // The look dresses the existing wheel instead of adding another of the same name.
  EXPECT_EQ(wheelsNamedFL, 1);
}

TEST(CarLookTest, AFaultyLookNamesTheFileAndTheLook) {
  TempDir dir;
  std::filesystem::path file = dir / "carlooks.json";
  std::ofstream(file) << R"({"looks": [{"name": "Van", "body": "Paint",
      "wheel": {"diameter": 0.7, "width": 0.3, "model": ")"
                      << kWheel << R"("},
      "wheels": {"WheelFL": [0, 0, 0], "WheelFR": [0, 0, 0], "WheelRL": [0, 0, 0], "WheelRR": [0, 0, 0]},
      "parts": [{"name": "Box", "mesh": "Crate", "material": "Paint"}]}]})";
  // Accepts each material the file names, so the mesh 'Crate' is what stops the load.
  auto known = [](const std::string& name) {
    return name == "Paint" || name == "Tyre" || name == "Rim" || name == "Metal";
  };
  try {
    CarLookCatalog::Load(file, known);
    ADD_FAILURE() << "accepted an unknown mesh";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find("look 'Van' part 'Box'.mesh: unknown mesh 'Crate'"), std::string::npos)
        << what;
  }
}

// A look drawn from a model file: a missing file or a part whose material the game does not
// know stops the load, naming the look's file and the model's.
TEST(CarLookTest, AModelledLookNamesAMissingModelOrAnUnknownMaterial) {
  namespace fs = std::filesystem;
  TempDir dir;
  std::string pattern = dir.path().string();
  fs::path models = fs::path(TARVELO_SOURCE_DATA_DIR) / "models/cars";
  struct Case {
    std::string model;
    std::string fault;
  };
  // Pickup.glb exists, but its Cabin part uses CarGlass, which the predicate below leaves out; the
  // second path points into the temporary folder, where no such file is written.
  const Case cases[] = {
      {(models / "Pickup.glb").string(), "look 'Van' model part 'Cabin': no material 'CarGlass'"},
      {pattern + "/absent.glb", pattern + "/absent.glb: cannot be read"},
  };
  auto known = [](const std::string& name) {
    return name == "Paint" || name == "Tyre" || name == "Rim" || name == "CarTrim" ||
           name == "Metal" || name == "HeadLight" || name == "TailLight";
  };
  // Each case writes its own file, carlooks0.json then carlooks1.json, so the path in the message
  // must be that case's.
  int n = 0;
  for (const Case& c : cases) {
    fs::path file = fs::path(pattern) / ("carlooks" + std::to_string(n++) + ".json");
    std::ofstream(file) << R"({"looks": [{"name": "Van", "body": "Paint",
        "wheel": {"diameter": 0.7, "width": 0.3, "model": ")"
                        << kWheel << R"("},
        "wheels": {"WheelFL": [0, 0, 0], "WheelFR": [0, 0, 0], "WheelRL": [0, 0, 0], "WheelRR": [0, 0, 0]},
        "model": ")" << c.model
                        << R"("}]})";
    try {
      CarLookCatalog::Load(file, known);
      ADD_FAILURE() << "accepted " << c.model;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace tv
