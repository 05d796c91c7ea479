#pragma once

namespace tv::glsl {

// Lit and unlit surfaces: sun, ambient, shadows, fog, reflections.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, for the sun's shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The procedural sky on a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing soft discs, one quad per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace tv::glsl
