#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/reflect/Codec.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace tv {

// Where a texture property samples: uv * scale + offset, in texture widths.
struct TextureTransform {
  float offsetX = 0, offsetY = 0;
  float scaleX = 1, scaleY = 1;
};

// A shader and its named properties ("_Color", "_MainTex" and its offset, "_Rotation" on a sky,
// "_ReflectionTex", ...). Materials from data/materials.json are shared: every renderer that
// names one holds the same object, so a change shows on all of them. A renderer's own copy
// (MeshRenderer::material) changes only that renderer.
class Material {
 public:
  explicit Material(std::string name, const Shader& shader = Shader::Default());
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;

  const Shader& shader() const { return *shader_; }
  void SetShader(const Shader& shader) { shader_ = &shader; }
  // Switches to the shader of that name; false, and no change, when there is none.
  bool SetShader(std::string_view shaderName);

  // Declared by the shader, or set on this material.
  bool HasProperty(std::string_view property) const;

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  Color GetColor(std::string_view property) const;                  // white when unset
  std::optional<Color> FindColor(std::string_view property) const;  // nullopt when unset
  void SetColor(std::string_view property, Color c);
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float value);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  TextureTransform GetTextureTransform(std::string_view property) const;
  void SetTextureOffset(std::string_view property, float x, float y);
  void SetTextureScale(std::string_view property, float x, float y);
  const Matrix4x4* GetMatrix(std::string_view property) const;  // nullptr when unset
  void SetMatrix(std::string_view property, const Matrix4x4& value);

  // Changes with every property or shader write; renderers compare it to skip uploads.
  uint64_t version() const { return version_; }

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    TextureTransform transform;
  };
  const Shader* shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::map<std::string, Matrix4x4, std::less<>> matrices_;
  uint64_t version_ = 0;
};

// Scene data names a shared material by its name in data/materials.json.
template <>
struct AssetTraits<Material> {
  static constexpr bool defined = true;
  static std::shared_ptr<Material> Load(const std::string& name);
  static std::string Name(const Material& material) { return material.name; }
};

}  // namespace tv
