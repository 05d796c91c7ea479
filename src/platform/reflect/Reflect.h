/*
 * Builds the registry entry of a class through chained calls that add fields and operations.
 * Member pointers and functions are wrapped in lambdas that take a Behaviour* and Values, with
 * Codec converting on the way in and out, so callers need not know the C++ types. The Behaviour
 * passed to a member entry must really be a T, because the lambdas use an unchecked static_cast;
 * static entries ignore it. Operations go through Invoke, which decodes the arguments before the
 * call.
 */
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/task/Co.h"

namespace tv {

// The one table per behaviour class: its name, scene-set fields and bound operations. Write it
// once, in the class's .cpp file:
//   [[maybe_unused]] const auto kReflect = Reflect<SoundManager>("SoundManager")
//       .Instance([] { return SoundManager::instance.get(); })
//       .Field("sourceCoin", &SoundManager::sourceCoin)
//       .Op("CallSourceCoin", &SoundManager::CallSourceCoin);
template <class T>
class Reflect {
 public:
  explicit Reflect(std::string name) : info_(&TypeRegistry::Add(std::move(name), typeid(T))) {
    // AddComponent is used only for a default-constructible Behaviour; an abstract class, say,
    // gets a creator that returns null, which callers of Create have to expect.
    if constexpr (std::is_base_of_v<Behaviour, T> && std::is_default_constructible_v<T>)
      info_->create_ = [](GameObject& o) -> Behaviour* { return o.AddComponent<T>(); };
    else
      info_->create_ = [](GameObject&) -> Behaviour* { return nullptr; };
    // The dynamic_cast accepts derived classes as well, so the entry of a base class matches its
    // subclasses.
    if constexpr (std::is_base_of_v<Behaviour, T>)
      info_->isA_ = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
    else
      info_->isA_ = [](const Behaviour&) { return false; };
  }

  // How the class reaches its instance (its singleton or static field).
  Reflect& Instance(std::function<T*()> instance) {
    info_->instance_ = [instance] { return static_cast<Behaviour*>(instance()); };
    return *this;
  }

  // `member` may belong to a base class (a shared controller core lists its fields once).
  template <class M, class C>
  requires std::is_base_of_v<C, T> Reflect& Field(std::string name, M C::*member) {
    FieldInfo f{std::move(name),
                [member](Behaviour* b) { return Codec<M>::Encode(static_cast<T*>(b)->*member); },
                [member](Behaviour* b, const Value& v) {
                  // Decoding comes first, so a value that does not fit leaves the member as it
                  // was.
                  auto decoded = Codec<M>::Decode(v);
                  if (!decoded) return false;
                  static_cast<T*>(b)->*member = std::move(*decoded);
                  return true;
                },
                Codec<M>::Names(),
                false,
                Codec<M>::Kind(),
                Codec<M>::ItemKind()};
    info_->fields_.push_back(std::move(f));
    return *this;
  }

  // A field computed by a getter; read-only.
  template <class R>
  Reflect& Getter(std::string name, R (T::*getter)() const) {
    using M = std::decay_t<R>;
    info_->fields_.push_back(
        {std::move(name),
         [getter](Behaviour* b) { return Codec<M>::Encode((static_cast<T*>(b)->*getter)()); },
         nullptr, Codec<M>::Names(), false, Codec<M>::Kind(), Codec<M>::ItemKind()});
    return *this;
  }

  // A field read and written through accessors, for state that must act when it changes.
  template <class R, class V>
  Reflect& Property(std::string name, R (T::*getter)() const, void (T::*setter)(V)) {
    using M = std::decay_t<R>;
    // The setter's parameter type decides what is decoded, while names and kinds come from the
    // getter's result. Decaying lets a setter taking const std::string& receive a decoded
    // std::string.
    info_->fields_.push_back(
        {std::move(name),
         [getter](Behaviour* b) { return Codec<M>::Encode((static_cast<T*>(b)->*getter)()); },
         [setter](Behaviour* b, const Value& v) {
           auto decoded = Codec<std::decay_t<V>>::Decode(v);
           if (!decoded) return false;
           (static_cast<T*>(b)->*setter)(std::move(*decoded));
           return true;
         },
         Codec<M>::Names(), false, Codec<M>::Kind(), Codec<M>::ItemKind()});
    return *this;
  }

  // A static or global variable, reached through its address, which must stay valid as long as the
  // entry is used. A const variable becomes a read-only field.
  template <class M>
  Reflect& Static(std::string name, M* variable) {
    using V = std::remove_cv_t<M>;
    FieldInfo f{std::move(name),
                [variable](Behaviour*) { return Codec<V>::Encode(*variable); },
                nullptr,
                Codec<V>::Names(),
                true,
                Codec<V>::Kind(),
                Codec<V>::ItemKind()};
    // Has to be if constexpr: the assignment inside would not compile for a const M.
    if constexpr (!std::is_const_v<M>) {
      f.set = [variable](Behaviour*, const Value& v) {
        auto decoded = Codec<V>::Decode(v);
        if (!decoded) return false;
        *variable = std::move(*decoded);
        return true;
      };
    }
    info_->fields_.push_back(std::move(f));
    return *this;
  }

  // A static value behind a getter and, optionally, a setter (engine facades such as Time).
  template <class V>
  Reflect& StaticProperty(std::string name, V (*get)(), void (*set)(V) = nullptr) {
    using M = std::decay_t<V>;
    FieldInfo f{std::move(name),
                [get](Behaviour*) { return Codec<M>::Encode(get()); },
                nullptr,
                Codec<M>::Names(),
                true,
                Codec<M>::Kind(),
                Codec<M>::ItemKind()};
    if (set) {
      f.set = [set](Behaviour*, const Value& v) {
        auto decoded = Codec<M>::Decode(v);
        if (!decoded) return false;
        set(*decoded);
        return true;
      };
    }
    info_->fields_.push_back(std::move(f));
    return *this;
  }

  // Two overloads are needed since a pointer to a const member function has a type of its own;
  // both end in MemberOp.
  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> Reflect& Op(std::string name, R (C::*fn)(A...)) {
    return MemberOp<R, A...>(std::move(name), fn);
  }
  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> Reflect& Op(std::string name, R (C::*fn)(A...) const) {
    return MemberOp<R, A...>(std::move(name), fn);
  }

  template <class R, class... A>
  Reflect& StaticOp(std::string name, R (*fn)(A...)) {
    info_->ops_.push_back({std::move(name), sizeof...(A),
                           [fn](Behaviour*, const std::vector<Value>& args) {
                             return Invoke<R, A...>([&](auto&&... a) { return fn(a...); }, args);
                           },
                           true});
    return *this;
  }

 private:
  // Op supplies R and A while Fn is deduced, which lets one body serve const and non-const
  // functions.
  template <class R, class... A, class Fn>
  Reflect& MemberOp(std::string name, Fn fn) {
    info_->ops_.push_back(
        {std::move(name), sizeof...(A), [fn](Behaviour* b, const std::vector<Value>& args) {
           // The caller gets an empty Value once the sequence has been handed to StartCoroutine,
           // not when it ends. A sequence should take its parameters by value: a reference would
           // point into the decoded arguments, which are gone when Invoke returns.
           if constexpr (std::is_same_v<R, Co>) {
             // A timed sequence called by name runs on its behaviour, as if started there.
             return Invoke<void, A...>(
                 [&](auto&&... a) { b->StartCoroutine((static_cast<T*>(b)->*fn)(a...)); }, args);
           } else {
             return Invoke<R, A...>([&](auto&&... a) { return (static_cast<T*>(b)->*fn)(a...); },
                                    args);
           }
         }});
    return *this;
  }

  template <class R, class... A, class F>
  static std::optional<Value> Invoke(F&& call, const std::vector<Value>& args) {
    return InvokeWith<R, A...>(std::forward<F>(call), args, std::index_sequence_for<A...>{});
  }

  template <class R, class... A, class F, size_t... I>
  static std::optional<Value> InvokeWith(F&& call, const std::vector<Value>& args,
                                         std::index_sequence<I...>) {
    (void)args;
    // args[I] is not range-checked, so the caller must have matched the argument count to the
    // arity, as TypeInfo::Call does.
    std::tuple<std::optional<std::decay_t<A>>...> decoded{
        Codec<std::decay_t<A>>::Decode(args[I])...};
    // One misfit cancels the call: 3 and "x" for two int parameters decode to a value and a
    // nullopt, so the result is nullopt and TypeInfo::Call tries the next overload. With no
    // parameters the fold is true and the call goes ahead.
    if (!(std::get<I>(decoded).has_value() && ...)) return std::nullopt;
    if constexpr (std::is_void_v<R>) {
      call(*std::get<I>(decoded)...);
      // An empty Value means the call was made and returned nothing; nullopt is kept for arguments
      // that do not fit.
      return Value();
    } else {
      return Codec<std::decay_t<R>>::Encode(call(*std::get<I>(decoded)...));
    }
  }

  // Not owned; the registry keeps the TypeInfo on the heap, so the pointer outlasts this builder.
  TypeInfo* info_;
};

}  // namespace tv
