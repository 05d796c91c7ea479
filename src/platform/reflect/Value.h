#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace tv {

// A field or argument value as scene data, UI bindings and scenario scripts see it.
struct Value {
  using List = std::vector<Value>;
  std::variant<std::monostate, bool, int64_t, double, std::string, Ref<GameObject>, List> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(int64_t{i}) {}
  Value(int64_t i) : v(i) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(GameObject* o) : v(Ref<GameObject>(o)) {}
  Value(List l) : v(std::move(l)) {}

  bool isNone() const { return std::holds_alternative<std::monostate>(v); }
  bool isNumber() const {
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
  }
  double number() const {
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
  }
  const std::string* string() const { return std::get_if<std::string>(&v); }
  const List* list() const { return std::get_if<List>(&v); }
  // The object a value refers to; none (or a destroyed object) gives nullptr.
  GameObject* object() const {
    auto* r = std::get_if<Ref<GameObject>>(&v);
    return r ? r->get() : nullptr;
  }
  bool isObject() const { return std::holds_alternative<Ref<GameObject>>(v); }
};

}  // namespace tv
