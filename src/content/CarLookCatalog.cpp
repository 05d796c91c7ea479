#include "content/CarLookCatalog.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "content/SceneCatalog.h"
#include "platform/reflect/Codec.h"
#include "platform/render/ModelFile.h"

namespace tv {

namespace {
using Json = nlohmann::json;

struct Reader {
  const std::filesystem::path& file;
  std::string where;
  bool (*materialExists)(const std::string&);

  [[noreturn]] void Fail(const std::string& what) const {
    throw DataError(file, where + ": " + what);
  }

  Vector3 Vec(const Json& j, const char* key, Vector3 fallback) const {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
      Fail(std::string("'") + key + "' must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  std::string Material(const Json& j, const char* key, bool bodyAllowed) const {
    if (!j.contains(key) || !j[key].is_string())
      Fail(std::string("needs a material '") + key + "'");
    std::string name = j[key];
    if (!(bodyAllowed && name == "body") && !materialExists(name))
      Fail("no material '" + name + "' in materials.json");
    return name;
  }
  float Positive(const Json& j, const char* key) const {
    if (!j.contains(key) || !j[key].is_number() || j[key].get<float>() <= 0)
      Fail(std::string("'") + key + "' must be a number > 0");
    return j[key].get<float>();
  }
};

void ReadModel(const Reader& r, const Json& name, CarLookData& look) {
  if (!name.is_string()) r.Fail("\"model\" must be a file name");
  std::shared_ptr<const ModelFile> model;
  try {
    model = ModelFile::Load(r.file.parent_path() / name.get<std::string>());
  } catch (const ModelError& e) {
    r.Fail(e.what());
  }
  for (const ModelFile::Part& piece : model->parts()) {
    Reader pr{r.file, r.where + " model part '" + piece.name + "'", r.materialExists};
    CarLookData::Part part;
    part.name = piece.name;
    part.model = piece.mesh;
    if (piece.material != "body" && !r.materialExists(piece.material))
      pr.Fail("no material '" + piece.material + "' in materials.json");
    part.material = piece.material;
    look.parts.push_back(std::move(part));
  }
}

CarLookData ReadLook(const Reader& r, const Json& j) {
  CarLookData look;
  look.name = j["name"];
  look.body = r.Material(j, "body", false);
  if (!j.contains("wheel") || !j["wheel"].is_object()) r.Fail("needs a \"wheel\" object");
  const Json& wheel = j["wheel"];
  look.wheelDiameter = r.Positive(wheel, "diameter");
  look.wheelWidth = r.Positive(wheel, "width");
  look.tyre = r.Material(wheel, "tyre", false);
  look.rim = r.Material(wheel, "rim", false);
  if (!j.contains("wheels") || !j["wheels"].is_object()) r.Fail("needs a \"wheels\" object");
  for (const char* name : CarLookCatalog::kWheels) {
    if (!j["wheels"].contains(name)) r.Fail(std::string("no position for ") + name);
    look.wheels[name] = r.Vec(j["wheels"], name, {});
  }
  bool modelled = j.contains("model");
  if (modelled) ReadModel(r, j["model"], look);
  if (!j.contains("parts")) {
    if (!modelled) r.Fail("needs a \"parts\" list or a \"model\"");
    return look;
  }
  if (!j["parts"].is_array()) r.Fail("\"parts\" must be a list");
  for (const Json& p : j["parts"]) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
      r.Fail("every part needs a \"name\"");
    Reader pr{r.file, r.where + " part '" + p["name"].get<std::string>() + "'", r.materialExists};
    CarLookData::Part part;
    part.name = p["name"];
    std::string mesh = p.value("mesh", "Box");
    auto shape = Codec<MeshShape>::Decode(Value(mesh));
    if (!shape) pr.Fail("unknown mesh '" + mesh + "'");
    part.mesh.shape = *shape;
    part.mesh.size = pr.Vec(p, "size", Vector3::one());
    part.position = pr.Vec(p, "position", {});
    part.rotation = pr.Vec(p, "rotation", {});
    part.material = pr.Material(p, "material", true);
    look.parts.push_back(std::move(part));
  }
  return look;
}
}  // namespace

const CarLookCatalog& CarLookCatalog::Load(const std::filesystem::path& file,
                                           bool (*materialExists)(const std::string&)) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, CarLookCatalog> loaded;
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(file); it != loaded.end()) return it->second;
  std::ifstream in(file);
  if (!in) throw DataError(file, "cannot be read");
  Json root;
  try {
    root = Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw DataError(file, std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object() || !root.contains("looks") || !root["looks"].is_array())
    throw DataError(file, "wants {\"looks\": [...]}");
  CarLookCatalog catalog;
  for (const Json& j : root["looks"]) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
      throw DataError(file, "every look needs a \"name\"");
    Reader r{file, "look '" + j["name"].get<std::string>() + "'", materialExists};
    CarLookData look = ReadLook(r, j);
    if (catalog.looks_.contains(look.name)) r.Fail("is defined twice");
    catalog.looks_.emplace(look.name, std::move(look));
  }
  return loaded.emplace(file, std::move(catalog)).first->second;
}

const CarLookData* CarLookCatalog::Find(std::string_view name) const {
  auto it = looks_.find(name);
  return it == looks_.end() ? nullptr : &it->second;
}

}  // namespace tv
