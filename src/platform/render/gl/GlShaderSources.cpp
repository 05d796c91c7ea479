/*
 * Holds the GLSL text of the renderer's programs as constant strings. The surface pair and the
 * sky's fragment shader have no version line, because kVersion and the variant's #define lines go
 * in front of them; the others are complete sources. The vertex and fragment shader of a pair must
 * agree on their in and out names, and a surface pair must be built with the same defines on both
 * sides.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace tv::glsl {

// GLSL wants #version ahead of everything but blanks and comments, so this precedes the defines;
// its newline keeps the first #define on a line of its own.
const char* const kVersion = "#version 330 core\n";

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
out vec3 vWorld;
out vec2 vUv;
#if UNLIT == 0
out vec3 vNormal;
#endif
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;
uniform vec3 uSunDir;
uniform float uShadowRange;
uniform float uShadowTexelMetres;
out vec3 vShadow;
#endif
#if REFLECTION == 1
uniform mat4 uProjMatrix;
uniform vec3 uLossyScale;
out vec4 vProj;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#if UNLIT == 0
  vNormal = uNormalMatrix * aNormal;
#endif
#if SHADOW_TAPS > 0
  // The sun's view is orthographic (w stays 1). Surfaces turned from the sun need more bias
  // against acne; their normal turns slowly across a face, so each vertex sets it. A surface
  // the sun grazes crosses many metres of depth within one texel, more than any depth bias
  // covers: it looks the map up a texel and a half off itself along its normal, as far as it
  // leans from the sun, so even a single tap draws it clean.
  vec3 normal = normalize(vNormal);
  float facing = clamp(dot(normal, uSunDir), 0.0, 1.0);
  vec3 lifted = world.xyz + normal * (uShadowTexelMetres * 1.5 * sqrt(1.0 - facing * facing));
  vShadow = (uShadowMatrix * vec4(lifted, 1.0)).xyz;
  vShadow.z -= (0.03 + 0.08 * (1.0 - facing)) / uShadowRange;
#endif
#if REFLECTION == 1
  vProj = uProjMatrix * vec4(aPosition * uLossyScale, 1.0);
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec2 vUv;
#if UNLIT == 0
in vec3 vNormal;
#endif
#if SHADOW_TAPS > 0
in vec3 vShadow;
#endif
#if REFLECTION == 1
in vec4 vProj;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSpecColor;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform sampler2D uReflectionTex;
uniform samplerCube uCube;
uniform vec4 uReflectColor;
uniform vec3 uEmission;

#if SHADOW_TAPS > 0
// Each tap compares four texels and blends them (the map filters linearly), so even one tap
// gives a soft edge; four spread the edge wider. Towards the sides of the map shadows fade out
// rather than end on a line; beside it and beyond its far end all is lit.
float Lit() {
  vec3 p = vShadow;
#if SHADOW_TAPS == 4
  float o = uShadowTexel * 0.75;
  float lit = 0.25 * (textureLod(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z), 0.0) +
                      textureLod(uShadowMap, vec3(p.xy + vec2(o, -o), p.z), 0.0) +
                      textureLod(uShadowMap, vec3(p.xy + vec2(-o, o), p.z), 0.0) +
                      textureLod(uShadowMap, vec3(p.xy + vec2(o, o), p.z), 0.0));
#else
  float lit = textureLod(uShadowMap, p, 0.0);
#endif
  vec2 side = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(side.x, side.y) * 12.0, 0.0, 1.0) * step(p.z, 1.0);
  return mix(1.0, lit, uShadowStrength * fade);
}
#endif

#if REFLECTION == 3
vec3 Sky(vec3 d) {
  bool up = d.y > 0.0;
  return mix(uSkyHorizon, up ? uSkyTop : uSkyGround, sqrt(up ? d.y : min(-d.y * 3.0, 1.0)));
}
#endif

void main() {
#if TEXTURED
  vec4 base = uColor * texture(uMainTex, vUv);
#else
  vec4 base = uColor;
#endif
  vec3 colour = base.rgb;
  vec3 toEye = uCameraPos - vWorld;
  float distance = length(toEye);
#if UNLIT == 0
  vec3 n = normalize(vNormal);
  vec3 v = toEye / max(distance, 1e-4);
  float diffuse = max(dot(n, uSunDir), 0.0);
#if SHADOW_TAPS > 0
  float lit = Lit();
#else
  float lit = 1.0;
#endif
  vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
  colour = base.rgb * (ambient + uSunColor * diffuse * lit);
#if SPECULAR
  vec3 h = normalize(uSunDir + v);
  float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) * uSpecular : 0.0;
  colour += uSpecColor * uSunColor * highlight * lit;
#endif
#if REFLECTION > 0
#if REFLECTION == 1
  vec3 env = textureProj(uReflectionTex, vProj).rgb;
#elif REFLECTION == 2
  vec3 env = texture(uCube, reflect(-v, n)).rgb;
#else
  vec3 env = Sky(reflect(-v, n));
#endif
  float grazing = 1.0 - max(dot(n, v), 0.0);
  grazing *= grazing;
  float fresnel = 0.3 + 0.7 * grazing * grazing;
  colour = mix(colour, env * uReflectColor.rgb, clamp(uReflectColor.a * fresnel, 0.0, 1.0));
#endif
  // Its own glow, whichever way it faces the sun; black for most.
  colour += base.rgb * uEmission;
#endif
#if FOG == 1
  float visible = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
#elif FOG == 2
  float visible = exp(-uFogParams.z * distance);
#elif FOG == 3
  float depth = uFogParams.z * distance;
  float visible = exp(-depth * depth);
#else
  float visible = 1.0;
#endif
  fragColor = vec4(mix(uFogColor, colour, visible), base.a);
}
)";

// There is no separate model matrix: uLightMatrix takes aPosition straight to the sun's clip
// space, so for a mesh in its own space it must already include the model's transform.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
void main() {
  gl_Position = uLightMatrix * vec4(aPosition, 1.0);
}
)";

// The empty main is enough, as the rasteriser writes depth by itself and the shadow map has no
// colour buffer.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Reads no vertex attributes: gl_VertexID picks the corner, so it is drawn as six vertices with
// some vertex array bound, as the core profile demands. Corner (0, 0) lands at clip (-1, -1) and
// (1, 1) at (1, 1).
const char* const kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0),
                                  vec2(1.0, 1.0), vec2(0.0, 1.0));
  vUv = corners[gl_VertexID];
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A lone texture read: a software rasteriser copies such a rectangle on its fast path.
const char* const kStretchFragment = R"(#version 330 core
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = texture(uPicture, vUv);
}
)";

// Three vertices at (-1, -1), (3, -1) and (-1, 3) cover the whole screen without a diagonal seam.
// Depth is exactly 1, so over a cleared depth buffer the test must let equal values pass. The
// unprojected point serves as a direction with no eye position subtracted, so uInverseViewProj
// must come from a view without translation.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform float uRotation;
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec3 d = far.xyz / far.w;
  // Turned here, three times a frame, rather than for every pixel: a turn is linear, so the
  // interpolated direction is the same.
  float a = radians(uRotation);
  vDirection = vec3(cos(a) * d.x - sin(a) * d.z, d.y, sin(a) * d.x + cos(a) * d.z);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Layers paint over one another in order: gradient, stars, clouds, grid, then the sun, which
// therefore shines through clouds. Hash depends only on the cell, so stars keep their places from
// frame to frame; with uStars at 0.5, cells hashing above 0.97, about 3 in 100, hold one. With
// uClouds at 0.5, cover rises as the noise goes from 0.5 to 0.85, and fades out towards the
// horizon, where the projected coordinates crowd together. With uSunSize at 1 the disc's edge runs
// from a dot product of 0.98 to 0.988.
const char* const kSkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDir;  // turned with the sky
uniform float uSunSize;
uniform float uStars;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uGrid;
uniform vec3 uGridColor;
uniform float uExposure;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = Hash(vec3(i, 0.0)), b = Hash(vec3(i + vec2(1, 0), 0.0));
  float c = Hash(vec3(i + vec2(0, 1), 0.0)), d = Hash(vec3(i + vec2(1, 1), 0.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
  vec3 r = normalize(vDirection);
  float h = r.y;
  // Just below the horizon it keeps the horizon's colour: there the far end of a level's fogged
  // ground meets it, and no band shows between the two. Every pixel runs both sides of a
  // choice, so the two halves share one pow.
  bool up = h > 0.0;
  float blend = pow(up ? h : clamp((-h - 0.08) * 4.0, 0.0, 1.0), up ? 0.45 : 0.6);
  vec3 colour = mix(uHorizon, up ? uTop : uGround, blend);
#if STARS
  if (h > 0.02) {
    vec3 q = r * 160.0;
    vec3 cell = floor(q);
    float star = Hash(cell);
    if (star > 1.0 - 0.06 * uStars) {
      float spot = length(fract(q) - 0.5);
      colour += vec3(0.9, 0.95, 1.0) * smoothstep(0.3, 0.0, spot) * min(h * 6.0, 1.0) *
                (0.5 + 0.5 * fract(star * 91.0));
    }
  }
#endif
#if CLOUDS
  if (h > 0.0) {
    vec2 uv = r.xz / (h + 0.12) * 1.6;
    float n = 0.55 * Noise(uv) + 0.3 * Noise(uv * 2.3 + 7.1) + 0.15 * Noise(uv * 5.1 + 3.7);
    float cover = smoothstep(1.0 - uClouds, 1.15 - uClouds * 0.6, n) * smoothstep(0.0, 0.2, h);
    colour = mix(colour, uCloudColor, cover * 0.85);
  }
#endif
#if GRID
  if (h < 0.0) {
    vec2 g = r.xz / max(-h, 0.02);
    vec2 f = abs(fract(g * 0.25) - 0.5);
    float line = smoothstep(0.03, 0.0, min(f.x, f.y) * (-h * 3.0 + 0.05));
    colour = mix(colour, uGridColor, line * uGrid * smoothstep(0.6, 0.0, -h));
  }
#endif
  float s = dot(r, uSunDir);
  float disc = smoothstep(1.0 - uSunSize * 0.02, 1.0 - uSunSize * 0.012, s);
  // The glow's power of 48 by squaring: six products instead of a log and an exp.
  float g2 = max(s, 0.0) * max(s, 0.0), g4 = g2 * g2, g8 = g4 * g4, g16 = g8 * g8;
  colour += uSunColor * (disc + 0.25 * g16 * g16 * g16);
  fragColor = vec4(colour * uExposure, 1.0);
}
)";

// The quad is spread along uRight and uUp in world space; with both of unit length, aSize is the
// world length of one unit of aCorner.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aSize;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Opacity is full up to 0.15 from the centre, half at 0.325 and gone at 0.5, so corners at plus or
// minus 0.5 just contain the disc. Discarding the rest spares it blending.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.15, 0.5, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace tv::glsl
