/*
 * Keeps the process-wide table of reflected classes and answers lookups in it by name or C++ type.
 * Entries are created through Add, filled in by Reflect and handed out by the lookups as const;
 * calls and instance lookups go through the functions stored in each entry.
 */
#include "platform/reflect/TypeInfo.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/core/World.h"

namespace tv {

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so static Reflect objects in different source files can register in whatever
// order they are initialised.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

bool TypeInfo::HasOp(std::string_view name) const {
  for (const auto& op : ops_)
    if (op.name == name) return true;
  return false;
}

std::optional<Value> TypeInfo::Call(Behaviour* target, std::string_view name,
                                    const std::vector<Value>& args) const {
  for (const auto& op : ops_) {
    if (op.name != name || op.arity != args.size()) continue;
    if (auto result = op.call(target, args)) return result;
  }
  return std::nullopt;
}

Behaviour* TypeInfo::ResolveInstance() const {
  // A null from the class's own instance function is final; the world is not searched then.
  if (instance_) return instance_();
  return Engine::Current().world().FindBehaviour([this](Behaviour& b) { return isA_(b); });
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  auto& r = registry();
  if (r.byName.contains(name)) throw std::logic_error("class registered twice: " + name);
  auto info = std::make_unique<TypeInfo>(name, type);
  TypeInfo& ref = *info;
  // emplace does not overwrite: a type added under two names is found by type through its first
  // entry.
  r.byType.emplace(type, &ref);
  r.byName.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  // Map order, so the result is sorted by name.
  for (auto& [name, info] : registry().byName) all.push_back(info.get());
  return all;
}

}  // namespace tv
