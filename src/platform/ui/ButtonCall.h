#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/Value.h"

namespace tv {

class TypeInfo;

// One bound operation of a button's onClick list. Scene data writes it as
//   [{"ref": "Menu/Manager"}, "MainMenuManager", "ChangeMode", 2]
// the target object, the behaviour class, the operation and its arguments; class and operation
// are checked when the scene is built. A null target calls a static operation, or the class's
// registered instance at the time of the click (so a template can reach a scene's controller).
struct ButtonCall {
  Ref<GameObject> target;
  bool targeted = false;  // an object was named (it may have gone since)
  const TypeInfo* type = nullptr;
  std::string operation;
  std::vector<Value> arguments;

  // Calls the operation on the target's behaviour of that class, as `call` in a scenario does.
  // False (with a log line naming the button) when the target is gone or does not fit.
  bool Invoke(const std::string& buttonName) const;
};

template <>
struct Codec<ButtonCall> {
  static Value Encode(const ButtonCall& call);
  static std::optional<ButtonCall> Decode(const Value& value);
  static FieldKind Kind() { return FieldKind::Any; }
  static FieldKind ItemKind() { return FieldKind::Other; }
  static std::vector<std::string_view> Names() { return {}; }
};

}  // namespace tv
