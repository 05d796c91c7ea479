/*
 * Checks which arguments CommandLine::Parse accepts and which it refuses with
 * std::invalid_argument. Bad values and options given without the one they depend on are both
 * refused.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tv {
namespace {

TEST(CommandLineTest, QualityTakesTheLevelsZeroToFiveOnly) {
  for (int level = 0; level <= 5; ++level)
    EXPECT_EQ(CommandLine::Parse({"--quality", std::to_string(level)}).quality, level);
  EXPECT_FALSE(CommandLine::Parse({}).quality) << "none given: the player's choice";
  // Covers both sides of the range, text, a fraction, a trailing space, an empty value and a
  // number too big for a 32-bit int.
  for (const char* bad : {"6", "9", "-1", "x", "2.5", "3 ", "", "99999999999"})
    EXPECT_THROW(CommandLine::Parse({"--quality", bad}), std::invalid_argument)
        << "'" << bad << "'";
  // The option as the last argument, with no value after it.
  EXPECT_THROW(CommandLine::Parse({"--quality"}), std::invalid_argument);
}

// Unlike quality, the level has no upper limit checked here: 140 passes.
TEST(CommandLineTest, LevelTakesAnyWholeNumberFromZero) {
  EXPECT_EQ(CommandLine::Parse({"--scene", "Game", "--level", "0"}).level, 0);
  EXPECT_EQ(CommandLine::Parse({"--scene", "Game", "--level", "140"}).level, 140);
  for (const char* bad : {"-1", "x", "1.5", ""})
    EXPECT_THROW(CommandLine::Parse({"--scene", "Game", "--level", bad}), std::invalid_argument)
        << "'" << bad << "'";
}

TEST(CommandLineTest, OnlyNarrowsABenchAndNothingElse) {
  EXPECT_EQ(CommandLine::Parse({"--bench", "render", "--only", "stunt 9"}).only, "stunt 9");
  // Without --bench there is nothing to narrow, so --only is an error rather than ignored.
  EXPECT_THROW(CommandLine::Parse({"--only", "stunt"}), std::invalid_argument);
}

// The memory bench hands --detail on to each scene's probe run.
TEST(CommandLineTest, DetailGoesWithABenchOrAMemoryProbe) {
  EXPECT_TRUE(CommandLine::Parse({"--bench", "memory", "--detail"}).detail);
  EXPECT_TRUE(CommandLine::Parse({"--memory-probe", "menu", "--headless", "--detail"}).detail);
  EXPECT_FALSE(CommandLine::Parse({"--bench", "memory"}).detail);
  // Alone, --detail is refused too.
  EXPECT_THROW(CommandLine::Parse({"--detail"}), std::invalid_argument);
}

}  // namespace
}  // namespace tv
