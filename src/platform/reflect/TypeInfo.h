#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/Codec.h"
#include "platform/reflect/Value.h"

namespace tv {

class Behaviour;
class GameObject;

// A scene-set or readable field. Static fields ignore the behaviour argument.
struct FieldInfo {
  std::string name;
  std::function<Value(Behaviour*)> get;
  // Returns false when the value does not fit the field's type; null for read-only fields.
  std::function<bool(Behaviour*, const Value&)> set;
  std::vector<std::string_view> enumNames;
  bool isStatic = false;
  FieldKind kind = FieldKind::Other;
  FieldKind itemKind = FieldKind::Other;  // for lists
};

// A bound operation, as a UI button or animation event calls it. Overloads share a name.
struct OpInfo {
  std::string name;
  size_t arity = 0;
  // nullopt when the arguments do not fit this overload's parameter types.
  std::function<std::optional<Value>(Behaviour*, const std::vector<Value>&)> call;
  bool isStatic = false;
};

// One behaviour class as scene data, UI bindings and the scenario runner see it.
class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  const FieldInfo* FindField(std::string_view name) const;
  bool HasOp(std::string_view name) const;

  // Calls the first overload whose arity and parameter types fit; nullopt when none does.
  std::optional<Value> Call(Behaviour* target, std::string_view op,
                            const std::vector<Value>& args) const;

  Behaviour* Create(GameObject& object) const { return create_(object); }
  bool IsA(const Behaviour& behaviour) const { return isA_(behaviour); }
  // The instance the class's own convention gives, else the first active object carrying it.
  Behaviour* ResolveInstance() const;

 private:
  template <class T>
  friend class Reflect;
  std::string name_;
  std::type_index type_;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
  std::function<Behaviour*(GameObject&)> create_;
  std::function<bool(const Behaviour&)> isA_;
  std::function<Behaviour*()> instance_;
};

// Every registered behaviour class, by name and by C++ type.
class TypeRegistry {
 public:
  static TypeInfo& Add(std::string name, std::type_index type);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();
};

}  // namespace tv
