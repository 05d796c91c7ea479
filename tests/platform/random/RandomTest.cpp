/*
 * Draws from seeded integer ranges and checks their bounds, their result when empty, and that
 * equal seeds repeat the same sequence.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

TEST(RandomSource, IntegerRangesAreHalfOpenAndReachEveryValue) {
  RandomSource random(3);
  std::set<int> seen;
  // About 116 draws per value on average, so a missing value points to the range and not to luck.
  for (int i = 0; i < 5000; ++i) seen.insert(random.Range(0, 43));
  EXPECT_EQ(seen.size(), 43u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 42);
}

TEST(RandomSource, EmptyRangeGivesItsLowerBound) {
  RandomSource random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomSource, SameSeedSameSequence) {
  RandomSource a(11), b(11), c(12);
  bool differs = false;
  for (int i = 0; i < 20; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs = differs || x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tv
