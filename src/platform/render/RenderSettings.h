#pragma once

#include <memory>

#include "platform/math/Color.h"

namespace tv {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: sky, fog and ambient light.
struct Environment {
  std::shared_ptr<Material> skybox;  // a "Skybox/Procedural" material, or none
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  // With fogFromSky the fog takes the sky's "_HorizonColor", so any sky the game picks blends
  // into the distance; otherwise fogColor.
  bool fogFromSky = true;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogDensity = 0.01f;     // per metre, exponential modes
  float fogStartDistance = 40;  // metres, linear mode
  float fogEndDistance = 300;   // metres, linear mode
  Color ambientLight{0.42f, 0.45f, 0.5f, 1};
};

// What behaviours call: the running scene's Environment.
struct RenderSettings {
  static Environment& current();
  static std::shared_ptr<Material> skybox() { return current().skybox; }
  static void SetSkybox(std::shared_ptr<Material> sky) { current().skybox = std::move(sky); }
};

}  // namespace tv
