#pragma once

#include <string>
#include <vector>

namespace tv {

// What a run of frame times (ms) comes to: the typical frame, the slow ones a player feels, the
// worst, and the rate.
struct FrameStats {
  int frames = 0;
  double median = 0, p95 = 0, worst = 0;  // ms
  double fps = 0;                         // frames over their total time
  double cpu = 0;  // ms of CPU time a frame, every thread of the process (its caller's to fill)

  // Nearest-rank percentiles: p95 is a frame that was really drawn, never an average of two.
  static FrameStats Of(std::vector<double> ms);
  // Empty when the median and p95 keep within their limits (ms), else what went over.
  std::string BudgetMiss(double medianLimit, double p95Limit) const;
};

}  // namespace tv
