/*
 * Reads car looks from JSON and checks them completely before anyone can use them, so that
 * dressing a car needs no checks of its own for materials or wheels. Load keeps one parsed
 * catalogue per file path for the whole run; Parse does the work without keeping anything.
 * ReadLook handles one look, adding parts from its model file first and then those in its "parts"
 * list.
 */
#include "content/CarLookCatalog.h"

#include <mutex>

#include "platform/data/DataFile.h"
#include "platform/reflect/Codec.h"
#include "platform/render/ModelFile.h"

namespace tv {

namespace {

using MaterialCheck = bool (*)(const std::string&);

// The word "body" passes without a lookup only where `bodyAllowed` is set, since it stands for the
// car's paint and is not itself a material.
std::string Material(const DataEntry& e, const char* key, bool bodyAllowed,
                     MaterialCheck materialExists) {
  std::string name = e.String(key);
  if (!(bodyAllowed && name == "body") && !materialExists(name))
    e.At(key).Fail("no material '" + name + "' in materials.json");
  return name;
}

// The model file `e` names under "model", read and its parts' materials checked.
std::shared_ptr<const ModelFile> ReadModelFile(const DataEntry& e, MaterialCheck materialExists,
                                               bool bodyAllowed) {
  DataEntry name = e.At("model");
  std::shared_ptr<const ModelFile> model;
  try {
    // The path is taken from the folder of the data file, not from the working directory. A
    // ModelError is turned into a failure of the "model" entry, so the message points at the JSON
    // that named the file.
    model = ModelFile::Load(name.file().parent_path() / name.AsString());
  } catch (const ModelError& error) {
    name.Fail(error.what());
  }
  for (const ModelFile::Part& piece : model->parts())
    if (!(bodyAllowed && piece.material == "body") && !materialExists(piece.material))
      e.Named(e.path() + " model part '" + piece.name + "'")
          .Fail("no material '" + piece.material + "' in materials.json");
  return model;
}

void ReadModel(const DataEntry& e, MaterialCheck materialExists, CarLookData& look) {
  for (const ModelFile::Part& piece : ReadModelFile(e, materialExists, true)->parts()) {
    CarLookData::Part part;
    part.name = piece.name;
    part.model = piece.mesh;
    part.material = piece.material;
    look.parts.push_back(std::move(part));
  }
}

CarLookData ReadLook(const DataEntry& j, MaterialCheck materialExists) {
  CarLookData look;
  look.name = j.String("name");
  // Later failures are raised through this renamed entry, so their messages say which look is at
  // fault.
  DataEntry e = j.Named("look '" + look.name + "'");
  e.AllowKeys({"name", "body", "wheel", "wheels", "model", "parts"});
  // "body" is refused here because this is the material that "body" resolves to when the car has
  // no paint of its own.
  look.body = Material(e, "body", false, materialExists);
  DataEntry wheel = e.At("wheel");
  wheel.AllowKeys({"diameter", "width", "model"});
  look.wheelDiameter = wheel.Number("diameter", 0.05f, 10);
  look.wheelWidth = wheel.Number("width", 0.01f, 10);
  // Called for its checks alone; the result is dropped and only the path is kept. "body" is
  // refused in a wheel's model.
  ReadModelFile(wheel, materialExists, false);
  look.wheelModel = wheel.file().parent_path() / wheel.String("model");
  DataEntry wheels = e.At("wheels");
  wheels.AllowKeys({CarLookCatalog::kWheels[0], CarLookCatalog::kWheels[1],
                    CarLookCatalog::kWheels[2], CarLookCatalog::kWheels[3]});
  for (const char* name : CarLookCatalog::kWheels) look.wheels[name] = wheels.Vec3(name);
  bool modelled = e.Has("model");
  if (modelled) ReadModel(e, materialExists, look);
  // With a model the list is optional, and when both are given the listed parts are added to the
  // model's.
  if (!e.Has("parts")) {
    if (!modelled) e.Fail("needs a \"parts\" list or a \"model\"");
    return look;
  }
  for (const DataEntry& item : e.List("parts")) {
    CarLookData::Part part;
    part.name = item.String("name");
    DataEntry p = item.Named(e.path() + " part '" + part.name + "'");
    p.AllowKeys({"name", "mesh", "size", "position", "rotation", "material"});
    // A part that names no mesh is a Box.
    std::string mesh = p.String("mesh", "Box");
    auto shape = Codec<MeshShape>::Decode(Value(mesh));
    if (!shape) p.At("mesh").Fail("unknown mesh '" + mesh + "'");
    part.mesh.shape = *shape;
    part.mesh.size = p.Vec3("size", Vector3::one());
    part.position = p.Vec3("position", {});
    part.rotation = p.Vec3("rotation", {});
    part.material = Material(p, "material", true, materialExists);
    look.parts.push_back(std::move(part));
  }
  return look;
}
}  // namespace

const CarLookCatalog& CarLookCatalog::Load(const std::filesystem::path& file,
                                           bool (*materialExists)(const std::string&)) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, CarLookCatalog> loaded;
  // Held through the read as well, so two threads asking for the same file cannot both parse it.
  // If parsing throws, nothing is stored and the next call tries again.
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(file); it != loaded.end()) return it->second;
  DataFile data = DataFile::Read(file);
  // Map entries do not move when others are added, so the returned reference stays good. Later
  // calls for this path return it without using their `materialExists` or seeing edits to the
  // file.
  return loaded.emplace(file, Parse(data.root(), materialExists)).first->second;
}

CarLookCatalog CarLookCatalog::Parse(const DataEntry& root,
                                     bool (*materialExists)(const std::string&)) {
  root.AllowKeys({"looks"});
  CarLookCatalog catalog;
  for (const DataEntry& j : root.List("looks")) {
    CarLookData look = ReadLook(j, materialExists);
    // Checked before the insertion because emplace would silently keep the first look and drop the
    // second.
    if (catalog.looks_.contains(look.name)) j.Fail("look '" + look.name + "' is defined twice");
    catalog.looks_.emplace(look.name, std::move(look));
  }
  return catalog;
}

// The map's transparent std::less<> lets a string_view be looked up without building a string. The
// pointer lasts as long as the catalogue.
const CarLookData* CarLookCatalog::Find(std::string_view name) const {
  auto it = looks_.find(name);
  return it == looks_.end() ? nullptr : &it->second;
}

}  // namespace tv
