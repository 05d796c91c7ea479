/*
 * Tests GameManager's name list, flag lookup and country codes. The fixture builds a small data
 * folder, and a test must write the names text with Names() before Start() runs the engine on that
 * folder for one frame. Log lines are collected in log_, so tests can check what was logged as
 * well as the fields. The country table is checked without an engine, against the game's own
 * flags.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/resources/Resources.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// A game with its own small data folder: a names text and only the "us" flag.
class GameManagerData : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "data" / "resources" / "Flags");
    fs::copy_file(fs::path(TARVELO_SOURCE_DATA_DIR) / "resources" / "Flags" / "us_64.png",
                  root_ / "data" / "resources" / "Flags" / "us_64.png");
  }
  // The game goes before its folder.
  void TearDown() override { engine_.reset(); }

  // Binary mode keeps the text byte for byte, which the exact comparison of names relies on.
  void Names(const std::string& text) {
    std::ofstream(root_ / "data" / "resources" / "NameCar.txt", std::ios::binary) << text;
  }

  GameManager& Start(SystemLanguage language = SystemLanguage::English) {
    EngineConfig config;
    config.saveDir = root_ / "save";
    config.dataRoot = root_ / "data";
    config.device.language = language;
    // The receiver goes in with the config because "count :4" is already logged by the time
    // Start() returns.
    config.observe = [this](EventHub&, Log& log) {
      log.AddReceiver([this](const std::string& line) { log_.push_back(line); });
    };
    engine_ = std::make_unique<Engine>(std::move(config));
    GameManager* gm = GameManager::Instance();
    engine_->Frame(0.02);
    return *gm;
  }

  bool Logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }

  TempDir temp_;
  // Initialised from temp_, so it must stay declared after it.
  fs::path root_ = temp_.path();
  std::unique_ptr<Engine> engine_;
  // Destroyed before engine_, being declared later; the reset in TearDown keeps the receiver from
  // writing to a dead vector.
  std::vector<std::string> log_;
};

TEST_F(GameManagerData, NamesKeepEmptyPiecesAndSpacesExactly) {
  Names("Ann,,Bo , Cy");
  GameManager& gm = Start();
  EXPECT_EQ(gm.listNameAICar, (std::vector<std::string>{"Ann", "", "Bo ", " Cy"}));
  EXPECT_TRUE(Logged("count :4"));
}

TEST_F(GameManagerData, RandomNameIsAlwaysOneOfTheList) {
  Names("Ann,Bo,Cy");
  GameManager& gm = Start();
  std::set<std::string> seen;
  // With three equally likely names, the chance that 200 draws miss one is about 3 x (2/3)^200,
  // practically zero.
  for (int i = 0; i < 200; ++i) seen.insert(gm.GetRandomName());
  EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bo", "Cy"}));
}

TEST_F(GameManagerData, MissingFlagFallsBackToUsAndLogsNull) {
  Names("Ann");
  // French maps to "fr", whose flag the fixture's folder does not hold.
  GameManager& gm = Start(SystemLanguage::French);
  ASSERT_EQ(gm.YourCountry, "fr");
  auto flag = gm.GetYouSprite();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->name(), "Flags/us_64");
  EXPECT_TRUE(Logged("null"));
}

TEST(GameManagerCountries, EveryLanguageHasACodeAndEveryCodeAFlag) {
  ASSERT_EQ(GameManager::COUTRY_CODES.size(), 43u);
  Resources resources(fs::path(TARVELO_SOURCE_DATA_DIR) / "resources");
  for (const auto& [language, code] : GameManager::COUTRY_CODES) {
    EXPECT_EQ(code.size(), 2u);
    EXPECT_NE(resources.LoadSprite("Flags/" + code + "_64"), nullptr) << code;
  }
  // 99 is not in the table, so the fallback code is returned.
  EXPECT_EQ(GameManager::ToCountryCode(static_cast<SystemLanguage>(99)), "us");
}

}  // namespace
}  // namespace tv
