/*
 * Loads car catalogs from small data folders written for each test. One test checks that a model's
 * tuning is laid over base.json, the other that each faulty model file stops the load with a
 * DataError that leads to the file or entry at fault.
 */
#include "content/CarCatalog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/DataError.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

// A model's file changes only what it names; the rest is the base's.
TEST(CarCatalog, ModelsLayerOnTheBase) {
  TempDir root;
  std::filesystem::create_directories(root / "cars");
  std::ofstream(root / "cars/base.json") << R"({"tuning": {"mass": 1200, "topSpeed": 150}})";
  std::ofstream(root / "cars/Car_1.json") << R"({"tuning": {"topSpeed": 180}})";
  auto catalog = CarCatalog::Load(root.path());
  auto car = catalog->Find("Car_1");
  ASSERT_TRUE(car);
  // Mass is absent from Car_1.json, so the base's 1200 shows through, while the model's own 180
  // replaces 150.
  EXPECT_FLOAT_EQ(car->mass, 1200);
  EXPECT_FLOAT_EQ(car->topSpeed, 180);
  // base.json only supplies defaults and is not a car that can be found.
  EXPECT_FALSE(catalog->Find("base"));
}

TEST(CarCatalog, FaultsNameTheFileAndTheEntry) {
  struct Case {
    const char* model;
    const char* message;
  };
  const Case cases[] = {
      {R"({"tuning": {"wings": 2}})", "Car_1.json: tuning.wings: unknown tuning value"},
      {R"({"tuning": {"mass": 5}})", "Car_1.json: tuning.mass: wants a number from 100 to 20000"},
      {R"({"tuning": {"grip": "high"}})", "tuning.grip: wants a number"},
      {R"({"tuning": 3})", "Car_1.json: tuning: wants an object"},
      {R"({"tunning": {}})", "Car_1.json: tunning: unknown key"},
      {R"({})", "Car_1.json: needs \"tuning\""},
  };
  for (const Case& c : cases) {
    TempDir root;
    std::filesystem::create_directories(root / "cars");
    std::ofstream(root / "cars/base.json") << R"({"tuning": {"mass": 1200}})";
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(root / "cars/Car_1.json") << c.model;
    try {
      CarCatalog::Load(root.path());
      ADD_FAILURE() << "loaded " << c.model;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tv
