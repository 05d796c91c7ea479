#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// How a shader draws; the GL renderer has one program per family.
enum class ShaderFamily {
  Lit,    // diffuse and specular from the sun and ambient light, shadows and fog
  Unlit,  // colour times texture, fogged; lamps, glows and signs
  Sky,    // the procedural sky drawn behind everything
};

// A shader as materials name it. The set is fixed: materials pick one by name, and game code
// switches a material's shader by name at run time.
struct Shader {
  std::string name;
  ShaderFamily family = ShaderFamily::Lit;
  bool transparent = false;  // blended by alpha, drawn after opaque objects, far to near
  bool reflective = false;   // mirrors the sky, or "_ReflectionTex" projected by "_ProjMatrix"
  float specular = 0;        // 0..1 strength of the sun's highlight
  std::vector<std::string> properties;

  bool HasProperty(std::string_view property) const;

  // nullptr when no shader has that name.
  static const Shader* Find(std::string_view name);
  static const Shader& Default();  // "Standard"
  static const std::vector<Shader>& All();
};

}  // namespace tv
