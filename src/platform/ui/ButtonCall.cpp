/*
 * Runs one bound operation of a button and converts it to and from the list form of scene data.
 * Decode rejects a binding whose class, operation name or argument count does not fit, while
 * Invoke finds the receiver anew at each click and logs when there is none.
 */
#include "platform/ui/ButtonCall.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

bool ButtonCall::Invoke(const std::string& buttonName) const {
  const auto& ops = type->ops();
  // A static operation needs no receiver, so behaviour stays null and the target is not looked at.
  bool isStatic = std::any_of(ops.begin(), ops.end(), [&](const OpInfo& op) {
    return op.name == operation && op.isStatic;
  });
  Behaviour* behaviour = nullptr;
  if (!isStatic) {
    if (GameObject* object = target.get()) {
      // There is no break, so with several matching behaviours the last live one receives the
      // call.
      for (auto& b : object->behaviours())
        if (!b->IsDestroyed() && type->IsA(*b)) behaviour = b.get();
    } else if (!targeted) {
      behaviour = type->ResolveInstance();
    }
    if (!behaviour) {
      Debug::Log("button " + buttonName + ": no " + type->name() + " to call " + operation);
      return false;
    }
  }
  if (!type->Call(behaviour, operation, arguments)) {
    Debug::Log("button " + buttonName + ": " + type->name() + "." + operation +
               " does not take these arguments");
    return false;
  }
  return true;
}

Value Codec<ButtonCall>::Encode(const ButtonCall& call) {
  Value::List list{Value(call.target.get()), Value(call.type ? call.type->name() : ""),
                   Value(call.operation)};
  list.insert(list.end(), call.arguments.begin(), call.arguments.end());
  return Value(std::move(list));
}

std::optional<ButtonCall> Codec<ButtonCall>::Decode(const Value& value) {
  const Value::List* list = value.list();
  if (!list || list->size() < 3) return std::nullopt;
  const Value& target = (*list)[0];
  const std::string* className = (*list)[1].string();
  const std::string* operation = (*list)[2].string();
  if (!(target.isNone() || target.isObject()) || !className || !operation) return std::nullopt;
  ButtonCall call;
  call.type = TypeRegistry::Find(*className);
  if (!call.type) return std::nullopt;
  call.operation = *operation;
  call.arguments.assign(list->begin() + 3, list->end());
  const auto& ops = call.type->ops();
  // Only the name and count are compared: a list of four items carries one argument and needs an
  // operation of arity 1.
  bool fits = std::any_of(ops.begin(), ops.end(), [&](const OpInfo& op) {
    return op.name == call.operation && op.arity == call.arguments.size();
  });
  if (!fits) return std::nullopt;
  call.target = target.object();
  // Remembered so that a target destroyed later is reported by Invoke instead of falling back to
  // the registered instance.
  call.targeted = call.target.get() != nullptr;
  return call;
}

}  // namespace tv
