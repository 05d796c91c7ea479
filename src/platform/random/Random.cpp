/*
 * Draws bounded random numbers from the seeded engine that a RandomSource holds; the static Random
 * calls forward to the source of the current Engine, so they share one sequence.
 */
#include "platform/random/Random.h"

#include "platform/app/Engine.h"

namespace tv {

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty or inverted range has nothing to draw from; answer its lower bound.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 43) draws from 0 to 42.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

int Random::Range(int minInclusive, int maxExclusive) {
  return Engine::Current().random().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current().random().Range(minInclusive, maxInclusive);
}

float Random::value() {
  return Engine::Current().random().value();
}

}  // namespace tv
