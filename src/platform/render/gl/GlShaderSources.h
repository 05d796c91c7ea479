#pragma once

namespace tv::glsl {

// The line every program's sources start with. Programs with variants are compiled as this
// line, the variant's #define lines, then the body.
extern const char* const kVersion;
// Lit and unlit surfaces: sun, ambient, shadows, fog, reflections; variants by SurfaceVariant.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, for the sun's shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The procedural sky on a full-screen triangle; STARS, CLOUDS and GRID (0 or 1) choose its
// layers.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The smaller picture the window's cameras drew, stretched over the whole window as one
// rectangle of two triangles.
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;
// Camera-facing soft discs, one quad per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace tv::glsl
