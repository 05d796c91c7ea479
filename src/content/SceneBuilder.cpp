/*
 * Checks scene JSON and turns it into live objects. Check first gathers the path of each named
 * object and then walks the tree, so a reference may point forward to an object written later.
 * Build relies on that check having passed: it looks up classes and fields without testing for
 * null. It creates the whole tree first and sets component fields afterwards, when the targets of
 * references exist. Place wraps Build in a world batch so that one copy is filled in and posed
 * before it wakes.
 */
#include "content/SceneBuilder.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/SceneCatalog.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

namespace {
using Json = nlohmann::json;

bool IsRef(const Json& v) {
  return v.is_object() && v.size() == 1 && v.contains("ref");
}

// A number a float field or a coordinate can hold (1e300 is none).
bool IsFloat(const Json& v) {
  return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;
}

// Compares as double, so an integer too wide for int, such as 3000000000, is refused here instead
// of being cut down later.
bool IsInt(const Json& v) {
  return v.is_number_integer() && v.get<double>() >= INT_MIN && v.get<double>() <= INT_MAX;
}

bool IsVector(const Json& v) {
  return v.is_array() && v.size() == 3 && IsFloat(v[0]) && IsFloat(v[1]) && IsFloat(v[2]);
}

bool Fits(FieldKind kind, FieldKind itemKind, const FieldInfo& field, const Json& v,
          const std::set<std::string>& paths) {
  // References are settled before the switch: they suit an Object or Any, and elsewhere even a
  // well-formed one fails. A path that names no object in the same data fails as well, which
  // catches a misspelt one at load.
  if (IsRef(v))
    return (kind == FieldKind::Object || kind == FieldKind::Any) && v["ref"].is_string() &&
           paths.contains(v["ref"].get<std::string>());
  switch (kind) {
    case FieldKind::Bool:
      return v.is_boolean();
    case FieldKind::Int:
      return IsInt(v);
    case FieldKind::Float:
      return IsFloat(v);
    case FieldKind::Enum:
      if (IsInt(v)) return true;
      for (auto name : field.enumNames)
        if (v.is_string() && v.get<std::string>() == name) return true;
      return false;
    case FieldKind::String:
      return v.is_string();
    case FieldKind::Vector3:
      return IsVector(v);
    case FieldKind::Color:
      if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
      for (const Json& c : v)
        if (!IsFloat(c)) return false;
      return true;
    case FieldKind::Asset:
      return v.is_string() || v.is_null();
    case FieldKind::Object:
      return v.is_null();
    case FieldKind::List:
      if (!v.is_array()) return false;
      for (const Json& item : v)
        if (!Fits(itemKind, FieldKind::Other, field, item, paths)) return false;
      return true;
    case FieldKind::Any:
      if (v.is_array())
        for (const Json& item : v)
          if (!Fits(FieldKind::Any, FieldKind::Other, field, item, paths)) return false;
      return true;
    case FieldKind::Other:
      return false;
  }
  return false;
}

// Adds "Arena3", then "Arena3/Coins" for its child, and so on down. Malformed entries are skipped
// along with their children, because CheckObjects throws on them afterwards. Two objects with the
// same path leave one entry.
void CollectPaths(const Json& objects, const std::string& prefix, std::set<std::string>& out) {
  for (const Json& o : objects) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
    std::string path = prefix + o["name"].get<std::string>();
    out.insert(path);
    if (o.contains("children")) CollectPaths(o["children"], path + "/", out);
  }
}

void CheckObjects(const std::filesystem::path& file, const Json& objects,
                  const std::set<std::string>& paths, const std::string& prefix) {
  static const std::set<std::string> kKeys = {
      "name", "tag", "layer", "active", "position", "scale", "components", "children", "rotation"};
  if (!objects.is_array()) throw DataError(file, "\"objects\" and \"children\" must be arrays");
  for (const Json& o : objects) {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string())
      throw DataError(file, "an object without a string \"name\": " + o.dump());
    std::string path = prefix + o["name"].get<std::string>();
    // Keys outside kKeys are refused, so a misspelt one is not lost in silence. "prefab" is not
    // among them, so copies must be expanded before the check.
    for (auto& [key, value] : o.items())
      if (!kKeys.contains(key)) throw DataError(file, path + ": unknown key \"" + key + "\"");
    for (const char* vec : {"position", "rotation", "scale"})
      if (o.contains(vec) && !IsVector(o[vec]))
        throw DataError(file, path + ": \"" + vec + "\" must be [x, y, z], not " + o[vec].dump());
    if (o.contains("tag") && !o["tag"].is_string())
      throw DataError(file, path + ": \"tag\" must be a text, not " + o["tag"].dump());
    if (o.contains("active") && !o["active"].is_boolean())
      throw DataError(file, path + ": \"active\" must be true or false, not " + o["active"].dump());
    if (o.contains("layer") &&
        !(o["layer"].is_number_integer() && o["layer"] >= 0 && o["layer"] < 32))
      throw DataError(file, path + ": \"layer\" must be 0..31");
    const Json components = o.value("components", Json::array());
    if (!components.is_array()) throw DataError(file, path + ": \"components\" must be a list");
    for (const Json& c : components) {
      if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
        throw DataError(file, path + ": a component without a string \"class\"");
      std::string cls = c["class"];
      const TypeInfo* type = TypeRegistry::Find(cls);
      if (!type) throw DataError(file, path + ": unknown class \"" + cls + "\"");
      const Json fields = c.value("fields", Json::object());
      if (!fields.is_object())
        throw DataError(file, path + ": " + cls + " \"fields\" must be an object");
      for (auto& [name, value] : fields.items()) {
        // Static fields and fields without a setter are refused, since Build calls `set` straight
        // on the field it finds.
        const FieldInfo* field = type->FindField(name);
        if (!field || field->isStatic || !field->set)
          throw DataError(file, path + ": " + cls + " has no settable field \"" + name + "\"");
        if (!Fits(field->kind, field->itemKind, *field, value, paths))
          throw DataError(file, path + ": " + cls + "." + name + " cannot take " + value.dump());
      }
    }
    if (o.contains("children")) CheckObjects(file, o["children"], paths, path + "/");
  }
}

Vector3 Vec(const Json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Order matters: a reference is itself a JSON object, so it is tested first, and is_number() also
// accepts integers, so whole numbers are picked out before it. 3 becomes an int64_t, 3.5 a double.
// What is left is converted item by item as a list.
Value ToValue(const Json& v, const std::function<GameObject*(const std::string&)>& resolve) {
  if (IsRef(v)) return Value(resolve(v["ref"].get<std::string>()));
  if (v.is_null()) return Value();
  if (v.is_boolean()) return Value(v.get<bool>());
  if (v.is_number_integer()) return Value(v.get<int64_t>());
  if (v.is_number()) return Value(v.get<double>());
  if (v.is_string()) return Value(v.get<std::string>());
  Value::List list;
  for (const Json& item : v) list.push_back(ToValue(item, resolve));
  return Value(std::move(list));
}
}  // namespace

void SceneBuilder::Check(const std::filesystem::path& file, const Json& objects) {
  std::set<std::string> paths;
  try {
    CollectPaths(objects, "", paths);
    CheckObjects(file, objects, paths, "");
  } catch (const Json::exception& e) {
    // A shape the checks do not foresee still names its file.
    throw DataError(file, std::string("unexpected shape: ") + e.what());
  }
}

std::vector<GameObject*> SceneBuilder::Build(const std::filesystem::path& file, const Json& objects,
                                             Transform* under) {
  // A component whose fields wait for the second pass. `fields` points into `objects`, which must
  // stay unchanged until Build returns.
  struct Pending {
    Behaviour* behaviour;
    const Json* fields;
  };
  std::vector<Pending> pending;
  std::vector<GameObject*> roots;
  std::function<void(const Json&, Transform*)> create = [&](const Json& list, Transform* parent) {
    for (const Json& o : list) {
      GameObject* object = GameObject::Create(o["name"], parent);
      // Children are created under a new transform, never `under` itself, so this picks out the
      // top-level objects, also when `under` is null.
      if (parent == under) roots.push_back(object);
      object->tag = o.value("tag", std::string("Untagged"));
      object->layer = o.value("layer", 0);
      if (o.contains("position")) object->transform().localPosition = Vec(o["position"]);
      if (o.contains("rotation"))
        object->transform().localRotation = Quaternion::Euler(Vec(o["rotation"]));
      if (o.contains("scale")) object->transform().localScale = Vec(o["scale"]);
      // A static array lets the conditional below yield a reference. With a temporary in its
      // place, `components` would be a copy, and the pointers stored in `pending` would dangle
      // once this object is done.
      static const Json kNone = Json::array();
      // Field tables are applied after every object exists, so point into the scene data itself.
      const Json& components = o.contains("components") ? o["components"] : kNone;
      for (const Json& c : components) {
        Behaviour* b = TypeRegistry::Find(c["class"].get<std::string>())->Create(*object);
        if (c.contains("fields")) pending.push_back({b, &c["fields"]});
      }
      if (o.contains("children")) create(o["children"], &object->transform());
      if (!o.value("active", true)) object->SetActive(false);
    }
  };
  create(objects, under);

  // Finds "Arena3/Coins" by taking the root named "Arena3" and asking its transform for "Coins".
  // Only roots made by this call are searched. When several share the name, the first that has the
  // rest of the path wins; null means none has.
  auto resolve = [&](const std::string& path) -> GameObject* {
    size_t slash = path.find('/');
    std::string top = path.substr(0, slash);
    for (GameObject* root : roots) {
      if (root->name != top) continue;
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  };
  for (const Pending& p : pending) {
    for (auto& [name, value] : p.fields->items()) {
      if (!p.behaviour->type()->FindField(name)->set(p.behaviour, ToValue(value, resolve)))
        throw DataError(file, p.behaviour->name() + ": " + p.behaviour->type()->name() + "." +
                                  name + " cannot take " + value.dump());
    }
  }
  return roots;
}

// `objects` must hold at least one entry, as front() is taken without a test. The world pose is
// set after Build and so replaces the position and rotation written in the entry; its scale stays.
GameObject* SceneBuilder::Place(const std::filesystem::path& file, const Json& objects,
                                Vector3 position, Quaternion rotation, Transform* parent) {
  World& world = Engine::Current().world();
  world.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = Build(file, objects, parent).front();
  } catch (...) {
    // The batch must be closed on this path as well, or the world would still be in it after the
    // error has left.
    world.EndBatch();
    throw;
  }
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  world.EndBatch();
  return root;
}

}  // namespace tv
