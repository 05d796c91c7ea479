/*
 * Holds the fixed table of shaders and looks them up by exact name. The table is built once, on
 * the first call to All, and Find and Default return entries inside it, so materials can compare
 * and keep what they get.
 */
#include "platform/render/Shader.h"

#include <algorithm>

namespace tv {

namespace {
// Reflective shaders take the plain lit properties plus the four that feed the mirror image.
std::vector<std::string> LitProperties(bool reflective) {
  std::vector<std::string> p{"_Color", "_MainTex", "_SpecColor", "_Shininess", "_BumpMap"};
  if (reflective) {
    p.insert(p.end(), {"_ReflectColor", "_ReflectionTex", "_ProjMatrix", "_Cube"});
  }
  return p;
}

std::vector<Shader> MakeShaders() {
  const std::vector<std::string> sky{"_TopColor", "_HorizonColor", "_GroundColor", "_SunColor",
                                     "_SunSize",  "_Stars",        "_Clouds",      "_CloudColor",
                                     "_Grid",     "_GridColor",    "_Exposure",    "_Rotation"};
  const std::vector<std::string> unlit{"_Color", "_MainTex"};
  // Each row follows the field order of Shader: name, family, transparent, reflective, specular,
  // properties. "Transparent/Bumped Specular" is thus lit, blended, not reflective, with a
  // highlight of 0.8.
  return {
      {"Standard", ShaderFamily::Lit, false, false, 0.25f, LitProperties(false)},
      {"Diffuse", ShaderFamily::Lit, false, false, 0, LitProperties(false)},
      {"Specular", ShaderFamily::Lit, false, false, 0.6f, LitProperties(false)},
      {"Bumped Specular", ShaderFamily::Lit, false, false, 0.8f, LitProperties(false)},
      {"Transparent/Diffuse", ShaderFamily::Lit, true, false, 0, LitProperties(false)},
      {"Transparent/Bumped Specular", ShaderFamily::Lit, true, false, 0.8f, LitProperties(false)},
      {"Reflective/Bumped Specular", ShaderFamily::Lit, false, true, 0.9f, LitProperties(true)},
      {"Unlit/Color", ShaderFamily::Unlit, false, false, 0, unlit},
      {"Unlit/Texture", ShaderFamily::Unlit, false, false, 0, unlit},
      {"Unlit/Transparent", ShaderFamily::Unlit, true, false, 0, unlit},
      {"Skybox/Procedural", ShaderFamily::Sky, false, false, 0, sky},
  };
}
}  // namespace

bool Shader::HasProperty(std::string_view property) const {
  return std::find(properties.begin(), properties.end(), property) != properties.end();
}

const std::vector<Shader>& Shader::All() {
  // Never changed after it is built, so pointers into it stay valid until the program's statics
  // are destroyed.
  static const std::vector<Shader> shaders = MakeShaders();
  return shaders;
}

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : All())
    if (s.name == name) return &s;
  return nullptr;
}

const Shader& Shader::Default() {
  // Relies on "Standard" being the first row; putting another row before it changes the default.
  return All().front();
}

}  // namespace tv
