/*
 * Turns the object and member expressions of scenario scripts into objects, behaviours and members
 * of the running world, or throws a ScriptError saying what failed. Resolve does the core work: it
 * cuts the expression at its colons, finds a base object by name, path, tag or @ form, then
 * follows each Class.field hop to the object held there. The public finders differ in how they
 * treat a null result, and ResolveMember sends the part before the last colon through the same
 * path. Nothing is cached, so a call sees the world as it is then.
 */
#include "app/scenario/ObjectFinder.h"

#include <charconv>
#include <vector>

#include "app/scenario/ScriptLine.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"

namespace tv {

namespace {
// "A/B/C" matches an object named C whose parent is B, whose parent is A.
bool PathMatches(GameObject& object, std::string_view path) {
  // Compares from the last name upward, cutting one name off the path at each step. The top name
  // need not be a scene root: "B/C" matches whatever B's parent is, while a path longer than the
  // chain of parents runs out of transforms and fails.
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

// The position of the colon that ends the object part of `expression`, from `from` on; the
// colon of a leading "tag:" is part of the name.
size_t NextColon(const std::string& expression, size_t from = 0) {
  // Starting after the prefix keeps the tag's own colon out of the search: "tag:Coin:Spin.speed"
  // gives position 8, not 3.
  if (from == 0 && expression.starts_with("tag:")) from = 4;
  return expression.find(':', from);
}

// "@A.list[0]:B.field:C.owner" as "@A.list[0]", "B.field", "C.owner".
std::vector<std::string> Segments(const std::string& expression) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t colon = NextColon(expression); colon != std::string::npos;
       colon = NextColon(expression, start)) {
    parts.push_back(expression.substr(start, colon - start));
    start = colon + 1;
  }
  // The rest after the last colon, or the whole text when there is none, so the result has at
  // least one part and Resolve may read parts[0].
  parts.push_back(expression.substr(start));
  return parts;
}

// Name, path or tag form: the first active match in scene order.
GameObject* FindActive(const std::string& name) {
  World& world = Engine::Current().world();
  if (name.starts_with("tag:")) {
    auto [tag, index] = ObjectFinder::SplitIndex(name.substr(4));
    // No index means the first match. `seen` goes up only for active objects with the tag, as &&
    // stops before it otherwise: tag:Coin[2] passes over matches 0 and 1 and stops at the third.
    int wanted = index < 0 ? 0 : index;
    int seen = 0;
    return world.FindInSceneOrder([&, &tag = tag](GameObject& o) {
      return o.activeInHierarchy() && o.tag == tag && seen++ == wanted;
    });
  }
  return world.FindInSceneOrder(
      [&](GameObject& o) { return o.activeInHierarchy() && PathMatches(o, name); });
}

// Covers hidden objects too, as activity is not tested. The search hands back an object, so the
// behaviour itself is kept through `found`.
Behaviour* FirstCarrier(const TypeInfo& type) {
  Behaviour* found = nullptr;
  Engine::Current().world().FindInSceneOrder([&](GameObject& o) {
    for (auto& b : o.behaviours()) {
      if (!b->IsDestroyed() && type.IsA(*b)) {
        found = b.get();
        return true;
      }
    }
    return false;
  });
  return found;
}

// The instance an @ form reads: the class's own, else a hidden carrier, so that
// `expect inactive @Class` can hold for a class with no instance convention.
Behaviour& CarrierOf(const TypeInfo& type) {
  Behaviour* instance = type.ResolveInstance();
  if (!instance) instance = FirstCarrier(type);
  if (!instance) throw ScriptError("no instance of " + type.name() + " is loaded");
  return *instance;
}

Behaviour& BehaviourOn(GameObject& object, const TypeInfo& type) {
  for (auto& b : object.behaviours())
    if (!b->IsDestroyed() && type.IsA(*b)) return *b;
  throw ScriptError("'" + object.name + "' has no " + type.name());
}

// The object held in `spec` ("field" or "field[3]") of `owner` (a behaviour of `type`, or
// null for the class's own instance); `expression` is what the script wrote up to here.
GameObject* HeldObject(const TypeInfo& type, Behaviour* owner, const std::string& spec,
                       const std::string& expression, bool lenient) {
  auto [fieldName, index] = ObjectFinder::SplitIndex(spec);
  const FieldInfo* field = type.FindField(fieldName);
  if (!field) throw ScriptError(type.name() + " has no field '" + fieldName + "'");
  if (!field->isStatic && !owner) owner = &CarrierOf(type);
  std::string qualified = type.name() + "." + fieldName;
  Value value = field->get(field->isStatic ? nullptr : owner);
  if (index >= 0) value = ObjectFinder::Entry(value, index, qualified, expression, lenient);
  if (!value.isObject())
    throw ScriptError("'" + expression + "' names no object: " + qualified +
                      (index >= 0 ? " holds no scene objects" : " holds no scene object"));
  GameObject* object = value.object();
  if (!object && !lenient) throw ScriptError("'" + expression + "' is empty");
  return object;
}

struct Resolved {
  GameObject* object = nullptr;
  bool byName = false;  // a plain Name, path or tag form: null means no active match
};

// In strict mode a null object comes back only with byName set. Lenient adds empty fields, with
// byName false, so ResolveMember can tell the two apart.
Resolved Resolve(const std::string& expression, bool lenient) {
  std::vector<std::string> parts = Segments(expression);
  Resolved r;
  const std::string& base = parts[0];
  if (base.starts_with("@")) {
    std::string spec = base.substr(1);
    size_t dot = spec.find('.');
    const TypeInfo& type = ObjectFinder::Class(spec.substr(0, dot));
    if (dot == std::string::npos)
      r.object = &CarrierOf(type).gameObject();
    else
      r.object = HeldObject(type, nullptr, spec.substr(dot + 1), base, lenient);
  } else {
    if (base.empty()) throw ScriptError("'" + expression + "' names no object");
    r.object = FindActive(base);
    // Only a lone name may go unmatched without an error here. With hops after it there is no
    // object to read fields from, so a missing base throws even when lenient.
    r.byName = parts.size() == 1;
    if (!r.object && !r.byName) throw ScriptError("no active object '" + base + "'");
  }
  std::string named = base;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (!r.object) return {};  // lenient: an earlier hop was empty
    const std::string& hop = parts[i];
    named += ":" + hop;
    size_t dot = hop.find('.');
    if (dot == std::string::npos)
      throw ScriptError("'" + named + "' needs Class.field after each ':'");
    const TypeInfo& type = ObjectFinder::Class(hop.substr(0, dot));
    r.object = HeldObject(type, &BehaviourOn(*r.object, type), hop.substr(dot + 1), named, lenient);
  }
  return r;
}
}  // namespace

std::pair<std::string, int> ObjectFinder::SplitIndex(const std::string& s) {
  size_t open = s.find('[');
  if (open == std::string::npos) return {s, -1};
  if (s.back() != ']') throw ScriptError("bad index in '" + s + "'");
  int index = -1;
  // For "list[3]" the bracket is at 4 and the size is 7, so 7 - 4 - 2 = 1 digit is taken. The
  // subtraction cannot wrap, as a closing bracket is known to follow the opening one.
  std::string digits = s.substr(open + 1, s.size() - open - 2);
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Each test catches its own case: "[]" and a number too big for an int set ec, "[3x]" stops ptr
  // early, and "[-1]" parses but is negative.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0)
    throw ScriptError("bad index in '" + s + "'");
  return {s.substr(0, open), index};
}

GameObject* ObjectFinder::Find(const std::string& expression, bool lenient) {
  return Resolve(expression, lenient).object;
}

GameObject& ObjectFinder::Object(const std::string& expression) {
  GameObject* object = Find(expression);
  if (!object) throw ScriptError("no active object '" + expression + "'");
  return *object;
}

GameObject& ObjectFinder::ObjectIncludingHidden(const std::string& expression) {
  Resolved r = Resolve(expression, false);
  // A second pass, so an active match wins over a hidden one earlier in the scene. Field forms
  // need no retry because they ignore activity, and tags stay limited to active objects.
  if (!r.object && r.byName && !expression.starts_with("tag:"))
    r.object = Engine::Current().world().FindInSceneOrder(
        [&](GameObject& o) { return PathMatches(o, expression); });
  if (!r.object) throw ScriptError("no object '" + expression + "'");
  return *r.object;
}

bool ObjectFinder::IsActive(const std::string& expression) {
  Resolved r = Resolve(expression, false);
  // A by-name match was already filtered by activity, so finding one is enough; other forms may
  // yield a hidden object and must be asked. r.object is not null there, because a strict Resolve
  // throws instead.
  return r.byName ? r.object != nullptr : r.object->activeInHierarchy();
}

const TypeInfo& ObjectFinder::Class(const std::string& name) {
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type) throw ScriptError("unknown class '" + name + "'");
  return *type;
}

// Has no fallback to a hidden carrier, unlike CarrierOf, so a non-static member without an object
// part is refused when the class resolves no instance.
Behaviour& ObjectFinder::Instance(const TypeInfo& type) {
  Behaviour* instance = type.ResolveInstance();
  if (!instance) throw ScriptError("no instance of " + type.name() + " is loaded");
  return *instance;
}

ObjectFinder::Member ObjectFinder::ResolveMember(const std::string& expression, bool lenient) {
  std::string rest = expression;
  std::string objectPart;
  size_t colon = std::string::npos;
  // Ends on the last colon, so "@A.list[0]:B.target:C.owner" splits into the object
  // "@A.list[0]:B.target" and the member "C.owner".
  for (size_t at = NextColon(expression); at != std::string::npos;
       at = NextColon(expression, at + 1))
    colon = at;
  if (colon != std::string::npos) {
    objectPart = expression.substr(0, colon);
    rest = expression.substr(colon + 1);
  }
  size_t dot = rest.find('.');
  if (dot == std::string::npos) throw ScriptError("'" + expression + "' needs Class.member");
  Member m;
  m.type = &Class(rest.substr(0, dot));
  std::string member = rest.substr(dot + 1);
  // The suffix is cut off first and the index after it: "C.list[3].x" gives member "list", index 3
  // and suffix "x".
  if (size_t second = member.find('.'); second != std::string::npos) {
    m.suffix = member.substr(second + 1);
    member = member.substr(0, second);
    if (m.suffix != "count" && m.suffix != "x" && m.suffix != "y" && m.suffix != "z")
      throw ScriptError("unknown suffix '." + m.suffix + "'");
  }
  std::tie(m.member, m.index) = SplitIndex(member);
  const FieldInfo* field = m.type->FindField(m.member);
  bool isStatic = field ? field->isStatic : false;
  if (!field) {
    if (!m.type->HasOp(m.member))
      throw ScriptError(m.type->name() + " has no field or operation '" + m.member + "'");
    if (m.index >= 0) throw ScriptError("an operation takes no index: '" + expression + "'");
    // Taken as static until an op of this name says otherwise: one non-static op is enough to need
    // an instance.
    isStatic = true;
    for (const OpInfo& op : m.type->ops())
      if (op.name == m.member && !op.isStatic) isStatic = false;
  }
  // An object part is resolved for static members too, and the object must carry the class. A
  // plain name without an active match throws even when lenient; only an empty field form sets
  // `missing`.
  if (!objectPart.empty()) {
    Resolved r = Resolve(objectPart, lenient);
    if (r.object)
      m.target = &BehaviourOn(*r.object, *m.type);
    else if (r.byName)
      throw ScriptError("no active object '" + objectPart + "'");
    else
      m.missing = true;
  } else if (!isStatic) {
    m.target = &Instance(*m.type);
  }
  return m;
}

Value ObjectFinder::Entry(const Value& value, int index, const std::string& field,
                          const std::string& expression, bool lenient) {
  const Value::List* list = value.list();
  if (!list) throw ScriptError(field + " is not a list");
  // The cast needs an index of 0 or more, so callers check for SplitIndex's -1 before they come
  // here.
  if (static_cast<size_t>(index) < list->size()) return (*list)[static_cast<size_t>(index)];
  if (lenient) return Value(static_cast<GameObject*>(nullptr));
  throw ScriptError("'" + expression + "': index " + std::to_string(index) +
                    " is past the end of " + field + " (" + std::to_string(list->size()) +
                    (list->size() == 1 ? " entry)" : " entries)"));
}

}  // namespace tv
