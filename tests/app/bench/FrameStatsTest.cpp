#include "app/bench/FrameStats.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Nearest rank: the p95 of 20 frames is the 19th slowest, of 21 frames the 20th; never an
// average of two frames, and the order the frames came in does not matter.
TEST(FrameStatsTest, PercentilesAreFramesThatWereReallyDrawn) {
  struct Case {
    const char* what;
    std::vector<double> ms;
    double median, p95, worst, fps;
  };
  std::vector<double> twenty, twentyOne;
  for (int i = 20; i >= 1; --i) twenty.push_back(i);
  twentyOne = twenty;
  twentyOne.push_back(100);
  const Case cases[] = {
      {"one frame", {8}, 8, 8, 8, 125},
      {"two frames", {10, 30}, 10, 30, 30, 50},
      {"twenty, slowest first", twenty, 10, 19, 20, 1000.0 / 10.5},
      {"twenty-one with a stall", twentyOne, 11, 20, 100, 21000.0 / 310},
  };
  for (const Case& c : cases) {
    FrameStats s = FrameStats::Of(c.ms);
    EXPECT_EQ(s.frames, static_cast<int>(c.ms.size())) << c.what;
    EXPECT_DOUBLE_EQ(s.median, c.median) << c.what;
    EXPECT_DOUBLE_EQ(s.p95, c.p95) << c.what;
    EXPECT_DOUBLE_EQ(s.worst, c.worst) << c.what;
    EXPECT_NEAR(s.fps, c.fps, 1e-9) << c.what;
  }
}

TEST(FrameStatsTest, TheBudgetNamesWhatWentOver) {
  struct Case {
    std::vector<double> ms;
    const char* miss;
  };
  const Case cases[] = {
      {{5, 6, 7}, ""},
      {{5, 6, 20}, "p95 20.0 > 16.7"},
      {{12, 12, 12}, "median 12.0 > 10.0"},
      {{12, 12, 30}, "median 12.0 > 10.0, p95 30.0 > 16.7"},
      {{}, "no frames"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameStats::Of(c.ms).BudgetMiss(10, 16.7), c.miss) << c.miss;
}

}  // namespace
}  // namespace tv
