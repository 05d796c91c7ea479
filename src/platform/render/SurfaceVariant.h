#pragma once

#include <string>

namespace tv {

// Where a reflective surface's mirror image comes from.
enum class ReflectionSource { None, Projected, Cube, Sky };

// One compiled form of the surface shader: only the work a draw needs. A software rasteriser
// runs every branch of a shader for every pixel, so a surface without shadows, fog or a
// reflection must not pay for them; each combination is its own program.
struct SurfaceVariant {
  bool unlit = false;
  bool textured = false;  // a main texture to sample (else the colour alone)
  int shadowTaps = 0;     // 0 (no shadow), 1 (one filtered tap) or 4 (four filtered taps)
  ReflectionSource reflection = ReflectionSource::None;
  int fog = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
  bool specular = false;
  // A lit surface's own glow is no variant: one multiply-add a pixel costs less than the memory
  // a software rasteriser keeps for each program it has compiled.

  // An unlit surface takes no light, shadow or reflection: those are dropped from the key.
  SurfaceVariant Normalised() const;
  // Distinct for distinct normalised variants.
  unsigned Key() const;
  // The GLSL #define lines that select this variant's code.
  std::string Defines() const;
};

}  // namespace tv
