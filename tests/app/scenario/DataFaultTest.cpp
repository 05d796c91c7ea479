#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/scenario/ScenarioRunner.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One data file of a copy of the game's data changed; the scenario run that meets it must
// stop with 2 (a data fault, not a failed check) and name the file, the entry and the value.
struct Fault {
  const char* file;
  std::function<void(Json&)> change;
  const char* message;        // after "FILE: "
  const char* raw = nullptr;  // written in place of the text "@RAW@" (JSON cannot hold 1e309)
  // What the run does: by default the first launch, which opens stunt level 1.
  const char* script = "launch\nrun 3\n";
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.file;
}

class DataFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  DataFaultTest() { fs::copy(TARVELO_SOURCE_DATA_DIR, dir_ / "data", fs::copy_options::recursive); }

  TempDir temp_;
  fs::path dir_ = temp_.path();
};

TEST_P(DataFaultTest, StopsTheRunWithTwoNamingTheFileAndEntry) {
  const Fault& fault = GetParam();
  fs::path file = dir_ / "data" / fault.file;
  Json j = Json::parse(std::ifstream(file));
  fault.change(j);
  std::string text = j.dump(1);
  if (fault.raw) text.replace(text.find("\"@RAW@\""), 7, fault.raw);
  std::ofstream(file) << text;

  ScenarioRunner::Options options;
  options.dataRoot = dir_ / "data";
  options.scriptName = "fault.scn";
  std::ostringstream out, err;
  ScenarioRunner runner(options, out, err);
  std::istringstream script(fault.script);
  EXPECT_EQ(runner.Run(script), 2) << err.str();
  EXPECT_NE(err.str().find(file.string() + ": "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(fault.message), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    EveryCatalogue, DataFaultTest,
    ::testing::Values(
        Fault{"levels/stunt/04.json", [](Json& j) { j["timer"] = "@RAW@"; },
              "timer: not valid JSON at byte", "1e309"},
        // A level is read when it is played.
        Fault{"levels/stunt/05.json", [](Json& j) { j["timer"] = "90"; },
              "timer: wants a number from 1 to 3600, not \"90\"", nullptr,
              "store set CurrentLevel int 5\nlaunch\nload Game\nrun 1\n"},
        Fault{"levels/stunt/06.json", [](Json& j) { j["track"][1] = 30; },
              "track[1]: must be an object", nullptr,
              "launch\nrun 3\nstore set CurrentLevel int 6\nload Game\nrun 1\n"},
        Fault{"materials.json",
              [](Json& j) {
                j["materials"][1]["color"] = {"red", 0, 0};
              },
              "material 'Sky_Dusk'.color[0]: wants a number from 0 to 100, not \"red\""},
        Fault{"carlooks.json", [](Json& j) { j["looks"][0]["wheel"] = 5; },
              "look 'Hatchback'.wheel: wants an object, not 5"},
        Fault{"animators/Popup.json", [](Json& j) { j["states"]["Shown"]["alpha"][0][1] = "x"; },
              "states.Shown.alpha[0][1]: wants a number, not \"x\""},
        Fault{"prefabs/stunt/Car_0.json",
              [](Json& j) { j["object"]["components"][0]["fields"] = 7; },
              "Player: PlayerScript \"fields\" must be an object"}),
    // Named by the file changed, so that a failure says which catalogue broke.
    [](const ::testing::TestParamInfo<Fault>& fault) {
      std::string name = fault.param.file;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace tv
