/*
 * Stores a material's properties by name, in one map per kind of value, beside a pointer to its
 * shader. Reading a property that is not set gives a default and adds nothing, while setting one
 * creates its entry if needed and raises the version that renderers compare. Shared materials are
 * looked up by name in the current run's library.
 */
#include "platform/render/Material.h"

#include "platform/app/Engine.h"
#include "platform/render/Graphics.h"

namespace tv {

namespace {
template <class Map>
auto Slot(Map& map, std::string_view key) {
  // The maps' transparent std::less<> lets them search by string_view, so a std::string is built
  // only for a new key.
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(std::string(key), typename Map::mapped_type{}).first;
  return it;
}
}  // namespace

Material::Material(std::string materialName, const Shader& shader)
    : name(std::move(materialName)), shader_(&shader) {}

bool Material::SetShader(std::string_view shaderName) {
  const Shader* s = Shader::Find(shaderName);
  // An unknown name leaves both shader and version as they were. After a switch, the property
  // values set so far remain.
  if (!s) return false;
  shader_ = s;
  ++version_;
  return true;
}

bool Material::HasProperty(std::string_view property) const {
  // A texture entry made by setting just an offset or scale counts as well, even while its texture
  // is null.
  return shader_->HasProperty(property) || colors_.contains(property) ||
         floats_.contains(property) || textures_.contains(property) || matrices_.contains(property);
}

Color Material::GetColor(std::string_view property) const {
  return FindColor(property).value_or(Color::white());
}

std::optional<Color> Material::FindColor(std::string_view property) const {
  auto it = colors_.find(property);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

void Material::SetColor(std::string_view property, Color c) {
  Slot(colors_, property)->second = c;
  ++version_;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  Slot(floats_, property)->second = value;
  ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  // Replaces the picture alone; the entry's offset and scale stay, so they may be set before or
  // after it.
  Slot(textures_, property)->second.texture = std::move(texture);
  ++version_;
}

TextureTransform Material::GetTextureTransform(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? TextureTransform{} : it->second.transform;
}

void Material::SetTextureOffset(std::string_view property, float x, float y) {
  auto& t = Slot(textures_, property)->second.transform;
  t.offsetX = x;
  t.offsetY = y;
  ++version_;
}

void Material::SetTextureScale(std::string_view property, float x, float y) {
  auto& t = Slot(textures_, property)->second.transform;
  t.scaleX = x;
  t.scaleY = y;
  ++version_;
}

const Matrix4x4* Material::GetMatrix(std::string_view property) const {
  auto it = matrices_.find(property);
  // Points into the map itself, so a later SetMatrix of the same property changes what the caller
  // sees.
  return it == matrices_.end() ? nullptr : &it->second;
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& value) {
  Slot(matrices_, property)->second = value;
  ++version_;
}

std::shared_ptr<Material> AssetTraits<Material>::Load(const std::string& name) {
  return Engine::Current().graphics().materials().Find(name);
}

}  // namespace tv
