#include "app/scenario/ObjectFinder.h"

#include <charconv>

#include "app/scenario/ScriptLine.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"

namespace tv {

namespace {
// Splits "name[3]" into "name" and 3; no brackets gives -1.
std::pair<std::string, int> SplitIndex(const std::string& s) {
  size_t open = s.find('[');
  if (open == std::string::npos) return {s, -1};
  if (s.back() != ']') throw ScriptError("bad index in '" + s + "'");
  int index = -1;
  std::string digits = s.substr(open + 1, s.size() - open - 2);
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0)
    throw ScriptError("bad index in '" + s + "'");
  return {s.substr(0, open), index};
}

// "A/B/C" matches an object named C whose parent is B, whose parent is A.
bool PathMatches(GameObject& object, std::string_view path) {
  const Transform* at = &object.transform();
  while (at) {
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->gameObject().name != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->parent();
  }
  return false;
}

GameObject* FromField(const std::string& spec) {
  size_t dot = spec.find('.');
  if (dot == std::string::npos) throw ScriptError("'@" + spec + "' needs Class.field");
  const TypeInfo& type = ObjectFinder::Class(spec.substr(0, dot));
  auto [fieldName, index] = SplitIndex(spec.substr(dot + 1));
  const FieldInfo* field = type.FindField(fieldName);
  if (!field) throw ScriptError(type.name() + " has no field '" + fieldName + "'");
  Behaviour* target = field->isStatic ? nullptr : &ObjectFinder::Instance(type);
  Value value = field->get(target);
  if (index >= 0) {
    const Value::List* list = value.list();
    if (!list) throw ScriptError(type.name() + "." + fieldName + " is not a list");
    if (static_cast<size_t>(index) >= list->size()) return nullptr;
    value = (*list)[static_cast<size_t>(index)];
  }
  return value.object();
}
}  // namespace

GameObject* ObjectFinder::Find(const std::string& name) {
  if (name.starts_with("@")) return FromField(name.substr(1));
  World& world = Engine::Current().world();
  if (name.starts_with("tag:")) {
    auto [tag, index] = SplitIndex(name.substr(4));
    int wanted = index < 0 ? 0 : index;
    int seen = 0;
    return world.FindInSceneOrder([&, &tag = tag](GameObject& o) {
      return o.activeInHierarchy() && o.tag == tag && seen++ == wanted;
    });
  }
  return world.FindInSceneOrder(
      [&](GameObject& o) { return o.activeInHierarchy() && PathMatches(o, name); });
}

GameObject* ObjectFinder::FindIncludingHidden(const std::string& name) {
  if (GameObject* active = Find(name)) return active;
  if (name.starts_with("@") || name.starts_with("tag:")) return nullptr;
  return Engine::Current().world().FindInSceneOrder(
      [&](GameObject& o) { return PathMatches(o, name); });
}

GameObject& ObjectFinder::Object(const std::string& name) {
  GameObject* object = Find(name);
  if (!object) throw ScriptError("no active object '" + name + "'");
  return *object;
}

const TypeInfo& ObjectFinder::Class(const std::string& name) {
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type) throw ScriptError("unknown class '" + name + "'");
  return *type;
}

Behaviour& ObjectFinder::Instance(const TypeInfo& type) {
  Behaviour* instance = type.ResolveInstance();
  if (!instance) throw ScriptError("no instance of " + type.name() + " is loaded");
  return *instance;
}

ObjectFinder::Member ObjectFinder::ResolveMember(const std::string& expression) {
  std::string rest = expression;
  GameObject* object = nullptr;
  size_t colon = expression.find(':', expression.starts_with("tag:") ? 4 : 0);
  if (colon != std::string::npos) {
    object = &Object(expression.substr(0, colon));
    rest = expression.substr(colon + 1);
  }
  size_t dot = rest.find('.');
  if (dot == std::string::npos) throw ScriptError("'" + expression + "' needs Class.member");
  Member m;
  m.type = &Class(rest.substr(0, dot));
  m.member = rest.substr(dot + 1);
  if (size_t second = m.member.find('.'); second != std::string::npos) {
    m.suffix = m.member.substr(second + 1);
    m.member = m.member.substr(0, second);
    if (m.suffix != "count" && m.suffix != "x" && m.suffix != "y" && m.suffix != "z")
      throw ScriptError("unknown suffix '." + m.suffix + "'");
  }
  const FieldInfo* field = m.type->FindField(m.member);
  bool isStatic = field ? field->isStatic : false;
  if (!field) {
    if (!m.type->HasOp(m.member))
      throw ScriptError(m.type->name() + " has no field or operation '" + m.member + "'");
    isStatic = true;
    for (const OpInfo& op : m.type->ops())
      if (op.name == m.member && !op.isStatic) isStatic = false;
  }
  if (object) {
    for (auto& b : object->behaviours()) {
      if (!b->IsDestroyed() && m.type->IsA(*b)) {
        m.target = b.get();
        break;
      }
    }
    if (!m.target) throw ScriptError("'" + object->name + "' has no " + m.type->name());
  } else if (!isStatic) {
    m.target = &Instance(*m.type);
  }
  return m;
}

}  // namespace tv
