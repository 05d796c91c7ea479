/*
 * Plain float colour value: a default-constructed one is opaque white, and equality compares the
 * four channels exactly.
 */
#pragma once

namespace tv {

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
};

}  // namespace tv
