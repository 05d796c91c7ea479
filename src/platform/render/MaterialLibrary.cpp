#include "platform/render/MaterialLibrary.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"

namespace tv {

namespace {
using Json = nlohmann::json;

struct Entry {
  const std::filesystem::path& file;
  std::string label;

  [[noreturn]] void Fail(const std::string& what) const {
    throw MaterialDataError(file.string() + ": " + label + ": " + what);
  }

  Color ColorOf(const Json& v, const std::string& key) const {
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
      Fail("'" + key + "' must be [r, g, b] or [r, g, b, a]");
    for (const Json& c : v)
      if (!c.is_number() || c.get<double>() < 0) Fail("'" + key + "' wants numbers >= 0");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
            v.size() == 4 ? v[3].get<float>() : 1.0f};
  }

  std::pair<float, float> PairOf(const Json& v, const std::string& key) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Fail("'" + key + "' must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
  }
};

const std::set<std::string, std::less<>> kKeys = {"name",   "shader", "color",  "texture",
                                                  "tiling", "offset", "floats", "colors"};

std::shared_ptr<Material> Parse(const Entry& e, const Json& j, const Resources& resources) {
  for (auto& [key, value] : j.items())
    if (!kKeys.contains(key)) e.Fail("unknown key '" + key + "'");
  const Shader* shader = &Shader::Default();
  if (j.contains("shader")) {
    if (!j["shader"].is_string()) e.Fail("'shader' must be a shader name");
    shader = Shader::Find(j["shader"].get<std::string>());
    if (!shader) e.Fail("unknown shader '" + j["shader"].get<std::string>() + "'");
  }
  auto m = std::make_shared<Material>(j["name"].get<std::string>(), *shader);
  if (j.contains("color")) m->SetColor(e.ColorOf(j["color"], "color"));
  if (j.contains("texture")) {
    if (!j["texture"].is_string()) e.Fail("'texture' must be a name");
    std::string name = j["texture"];
    auto texture = Texture::Builtin(name);
    if (!texture) {
      auto sprite = resources.LoadSprite(name);
      if (!sprite) {
        std::string builtins;
        for (const auto& b : Texture::BuiltinNames())
          builtins += (builtins.empty() ? "" : ", ") + b;
        e.Fail("no texture '" + name + "': not built in (" + builtins +
               ") nor a picture under resources/");
      }
      texture = std::make_shared<Texture>(std::move(sprite));
    }
    m->SetTexture("_MainTex", std::move(texture));
  }
  if (j.contains("tiling")) {
    auto [x, y] = e.PairOf(j["tiling"], "tiling");
    m->SetTextureScale("_MainTex", x, y);
  }
  if (j.contains("offset")) {
    auto [x, y] = e.PairOf(j["offset"], "offset");
    m->SetTextureOffset("_MainTex", x, y);
  }
  if (j.contains("floats")) {
    if (!j["floats"].is_object()) e.Fail("'floats' must be an object of numbers");
    for (auto& [key, value] : j["floats"].items()) {
      if (!value.is_number()) e.Fail("float '" + key + "' must be a number");
      m->SetFloat(key, value.get<float>());
    }
  }
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) e.Fail("'colors' must be an object of colours");
    for (auto& [key, value] : j["colors"].items()) m->SetColor(key, e.ColorOf(value, key));
  }
  return m;
}
}  // namespace

MaterialLibrary MaterialLibrary::Load(const std::filesystem::path& file,
                                      const Resources& resources) {
  MaterialLibrary library;
  std::ifstream in(file);
  if (!in) return library;
  Json root;
  try {
    root = Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw MaterialDataError(file.string() + ": not valid JSON: " + e.what());
  }
  if (!root.is_object() || !root.contains("materials") || !root["materials"].is_array())
    throw MaterialDataError(file.string() + ": wants {\"materials\": [...]}");
  size_t index = 0;
  for (const Json& j : root["materials"]) {
    Entry e{file, "entry " + std::to_string(index++)};
    if (!j.is_object()) e.Fail("must be an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      e.Fail("needs a \"name\"");
    std::string name = j["name"];
    e.label = "material '" + name + "'";
    if (library.materials_.contains(name)) e.Fail("is defined twice");
    library.materials_.emplace(name, Parse(e, j, resources));
    library.names_.push_back(name);
  }
  return library;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

}  // namespace tv
