/*
 * Sorts a run of frame times to reduce it to percentiles and a rate, and words any breach of the
 * frame budget.
 */
#include "app/bench/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace tv {

FrameStats FrameStats::Of(std::vector<double> ms) {
  FrameStats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  size_t n = ms.size();
  // For 5 frames the median is ceil(2.5) = rank 3, the third fastest; the clamp keeps the index
  // inside the array.
  auto rank = [&](double p) {
    // Less a hair, so that 0.95 x 20 (not exact in binary) is rank 19, not 20.
    size_t r = static_cast<size_t>(std::ceil(p * static_cast<double>(n) - 1e-9));
    return ms[std::clamp<size_t>(r, 1, n) - 1];
  };
  s.frames = static_cast<int>(n);
  s.median = rank(0.5);
  s.p95 = rank(0.95);
  s.worst = ms.back();
  double total = std::accumulate(ms.begin(), ms.end(), 0.0);
  s.fps = total > 0 ? 1000.0 * static_cast<double>(n) / total : 0;
  return s;
}

std::string FrameStats::BudgetMiss(double medianLimit, double p95Limit) const {
  std::ostringstream why;
  why.precision(1);
  why << std::fixed;
  // A run without frames counts as a miss, though its zero figures would pass both limits.
  if (frames == 0) return "no frames";
  if (median > medianLimit) why << "median " << median << " > " << medianLimit;
  if (p95 > p95Limit)
    why << (median > medianLimit ? ", " : "") << "p95 " << p95 << " > " << p95Limit;
  return why.str();
}

}  // namespace tv
