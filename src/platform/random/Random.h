#pragma once

#include <cstdint>
#include <random>

namespace tv {

// The game's seedable random source. Integer ranges are half-open: Range(0, 43) never
// returns 43. Float ranges include both ends.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

// What behaviours call.
struct Random {
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
};

}  // namespace tv
