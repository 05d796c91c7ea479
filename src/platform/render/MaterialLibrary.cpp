/*
 * Builds the shared materials from their data file and finds them by name afterwards. Load checks
 * the name of each entry, then Parse makes the material, starting from the default shader and
 * applying the keys that are present. A fault in any entry ends the whole load, so no partly
 * filled library is returned.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/data/DataFile.h"
#include "platform/resources/Resources.h"

namespace tv {

namespace {

std::shared_ptr<Material> Parse(const DataEntry& e, const std::string& name,
                                const Resources& resources) {
  e.AllowKeys({"name", "shader", "color", "texture", "tiling", "offset", "floats", "colors"});
  const Shader* shader = &Shader::Default();
  if (auto entry = e.Find("shader")) {
    shader = Shader::Find(entry->AsString());
    // Fail must not return here: shader is null and is dereferenced just below.
    if (!shader) entry->Fail("unknown shader '" + entry->AsString() + "'");
  }
  auto m = std::make_shared<Material>(name, *shader);
  if (e.Has("color")) m->SetColor(e.ColorOf("color"));
  if (auto entry = e.Find("texture")) {
    std::string texName = entry->AsString();
    // Built-in names are tried first, so a picture under resources with the same name is not
    // reached.
    auto texture = Texture::Builtin(texName);
    if (!texture) {
      auto sprite = resources.LoadSprite(texName);
      if (!sprite) {
        std::string builtins;
        for (const auto& b : Texture::BuiltinNames())
          builtins += (builtins.empty() ? "" : ", ") + b;
        entry->Fail("no texture '" + texName + "': not built in (" + builtins +
                    ") nor a picture under resources/");
      }
      texture = std::make_shared<Texture>(std::move(sprite));
    }
    m->SetTexture("_MainTex", std::move(texture));
  }
  // Reads a list of exactly two numbers. A tiling of [4, 2] repeats the texture four times along u
  // and twice along v.
  auto pair = [&](const char* key) {
    DataEntry v = e.At(key);
    if (!v.IsList() || v.size() != 2) v.Fail("wants [x, y]");
    auto items = v.Items();
    return std::pair{items[0].AsFloat(), items[1].AsFloat()};
  };
  if (e.Has("tiling")) {
    auto [x, y] = pair("tiling");
    // Needs no "texture" key: the entry is then created with a null texture and keeps the scale.
    m->SetTextureScale("_MainTex", x, y);
  }
  if (e.Has("offset")) {
    auto [x, y] = pair("offset");
    m->SetTextureOffset("_MainTex", x, y);
  }
  if (e.Has("floats"))
    for (const auto& [key, value] : e.At("floats").Members()) m->SetFloat(key, value.AsFloat());
  // Applied after the "color" key, so a "_Color" listed here replaces that value.
  if (e.Has("colors"))
    for (const auto& [key, value] : e.At("colors").Members()) m->SetColor(key, value.AsColor());
  return m;
}
}  // namespace

MaterialLibrary MaterialLibrary::Load(const std::filesystem::path& file,
                                      const Resources& resources) {
  MaterialLibrary library;
  if (!std::filesystem::exists(file)) return library;
  DataFile data = DataFile::Read(file);
  DataEntry root = data.root();
  root.AllowKeys({"materials"});
  for (const DataEntry& j : root.List("materials")) {
    std::string name = j.String("name");
    if (name.empty()) j.At("name").Fail("a material needs a name");
    DataEntry e = j.Named("material '" + name + "'");
    // Without this check emplace would quietly keep the first material, while names_ listed the
    // name twice.
    if (library.materials_.contains(name)) e.Fail("is defined twice");
    library.materials_.emplace(name, Parse(e, name, resources));
    library.names_.push_back(name);
  }
  return library;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

}  // namespace tv
