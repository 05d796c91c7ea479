/*
 * Translates between C++ field types and the loosely typed Value, choosing the conversion at
 * compile time from the type itself. Encode yields a Value, Decode goes back and may refuse, and
 * the kind and name queries describe a field without needing an instance. Lists recurse into the
 * Codec of their item type. Where both tests occur, bool has to come before the integral one,
 * which it would also pass. A type that no branch covers needs its own specialisation of Codec.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Value.h"

namespace tv {

// What scene data may give a field. Any is for a type whose own Codec checks the value (a
// button's bound calls); the scene builder only checks that its object references resolve.
enum class FieldKind {
  Bool,
  Int,
  Float,
  Enum,
  String,
  Vector3,
  Color,
  Asset,
  Object,
  List,
  Any,
  // Types that Decode reads but that have no kind here, such as Rect and Vector2; also the item
  // kind of a field that is no list.
  Other
};

// Shared assets (sprites, clips, materials, ...) are named in data by their resource path. An
// asset type opts in by specialising AssetTraits next to its own declaration:
//   static std::shared_ptr<T> Load(const std::string& name);  // null when there is none
//   static std::string Name(const T& asset);
template <class T>
struct AssetTraits {
  static constexpr bool defined = false;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsAsset : std::false_type {};
// Only a shared_ptr whose pointee has opted in counts, so the AssetTraits specialisation must be
// visible before this is first instantiated for that type.
template <class T>
struct IsAsset<std::shared_ptr<T>> : std::bool_constant<AssetTraits<T>::defined> {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Converts between C++ field types and Values. Decode is strict: a string never becomes a
// number, and a mismatch yields nullopt so the caller can report it or try another overload.
template <class T>
struct Codec {
  // An empty asset pointer becomes a none Value, and an empty Ref an object Value that holds null.
  // Decode turns both back into an empty T.
  static Value Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return Value(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      // The cast picks the int64_t constructor; a scoped enum would not convert by itself, and an
      // unsigned value would fit several constructors equally well.
      return Value(static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      return Value(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Value(value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
      return Value(Value::List{double(value.x), double(value.y), double(value.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
      return Value(Value::List{double(value.r), double(value.g), double(value.b), double(value.a)});
    } else if constexpr (std::is_same_v<T, Rect>) {
      return Value(
          Value::List{double(value.x), double(value.y), double(value.width), double(value.height)});
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return Value(Value::List{double(value.x), double(value.y)});
    } else if constexpr (IsAsset<T>::value) {
      if (!value) return Value();
      return Value(AssetTraits<typename T::element_type>::Name(*value));
    } else if constexpr (std::is_same_v<T, GameObject*>) {
      return Value(value);
    } else if constexpr (IsRef<T>::value) {
      auto* target = value.get();
      if (!target) return Value(static_cast<GameObject*>(nullptr));
      // A reference to a component is stored as the object carrying it; Decode finds the component
      // again by its type.
      if constexpr (std::is_same_v<T, Ref<GameObject>>)
        return Value(target);
      else
        return Value(&target->gameObject());
    } else if constexpr (IsVector<T>::value) {
      Value::List list;
      for (const auto& item : value) list.push_back(Codec<typename T::value_type>::Encode(item));
      return Value(std::move(list));
    } else {
      // The condition depends on T, so it fires only when this branch is instantiated.
      static_assert(sizeof(T) == 0, "no Codec for this field type");
    }
  }

  static std::optional<T> Decode(const Value& value) {
    if constexpr (std::is_same_v<T, bool>) {
      if (auto* b = std::get_if<bool>(&value.v)) return *b;
      return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
      if (auto* i = std::get_if<int64_t>(&value.v)) return static_cast<T>(*i);
      if constexpr (EnumNames<T>::defined) {
        if (auto* s = value.string()) {
          const auto& names = EnumNames<T>::names;
          // The position in names is the value, which holds only for members numbered 0, 1, 2...:
          // a match at the third name gives 2. An unknown name falls through to nullopt.
          for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == *s) return static_cast<T>(k);
        }
      }
      return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
      if (auto* i = std::get_if<int64_t>(&value.v)) return static_cast<T>(*i);
      return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
      // Integers are accepted too, so 2 decodes to 2.0f, while an integer field refuses 2.0. A
      // bool is refused, because isNumber leaves it out even though number() could convert it.
      if (value.isNumber()) return static_cast<T>(value.number());
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (auto* s = value.string()) return *s;
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      auto* l = value.list();
      // The size is checked before the indexing below; a list of two or four numbers is refused
      // rather than padded or cut.
      if (!l || l->size() != 3) return std::nullopt;
      for (const Value& c : *l)
        if (!c.isNumber()) return std::nullopt;
      return Vector3{float((*l)[0].number()), float((*l)[1].number()), float((*l)[2].number())};
    } else if constexpr (std::is_same_v<T, Color>) {
      auto* l = value.list();
      if (!l || l->size() < 3 || l->size() > 4) return std::nullopt;
      for (const Value& c : *l)
        if (!c.isNumber()) return std::nullopt;
      auto at = [&](size_t i) { return float((*l)[i].number()); };
      // Alpha is optional: {1, 0, 0} gets alpha 1, and {1, 0, 0, 0.5} keeps its 0.5.
      return Color{at(0), at(1), at(2), l->size() == 4 ? at(3) : 1.0f};
    } else if constexpr (std::is_same_v<T, Rect> || std::is_same_v<T, Vector2>) {
      constexpr size_t n = std::is_same_v<T, Rect> ? 4 : 2;
      auto* l = value.list();
      if (!l || l->size() != n) return std::nullopt;
      std::array<float, 4> c{};
      for (size_t i = 0; i < n; ++i) {
        if (!(*l)[i].isNumber()) return std::nullopt;
        c[i] = float((*l)[i].number());
      }
      if constexpr (std::is_same_v<T, Rect>)
        return Rect{c[0], c[1], c[2], c[3]};
      else
        return Vector2{c[0], c[1]};
    } else if constexpr (IsAsset<T>::value) {
      // None clears the field, whereas a name that Load cannot find is a failure, so a misspelt
      // path is not mistaken for an empty field.
      if (value.isNone()) return T();
      auto* name = value.string();
      if (!name) return std::nullopt;
      auto asset = AssetTraits<typename T::element_type>::Load(*name);
      if (!asset) return std::nullopt;
      return asset;
    } else if constexpr (std::is_same_v<T, GameObject*>) {
      // An operation's object argument (a panel to show, say); none passes null.
      if (value.isNone()) return static_cast<GameObject*>(nullptr);
      if (!value.isObject()) return std::nullopt;
      return value.object();
    } else if constexpr (IsRef<T>::value) {
      if (value.isNone()) return T();
      if (!value.isObject()) return std::nullopt;
      // An object Value may hold null, either encoded from an empty Ref or because its object is
      // gone; that gives an empty reference, not a failure.
      GameObject* object = value.object();
      if (!object) return T();
      using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
      if constexpr (std::is_same_v<Target, GameObject>) {
        return T(object);
      } else if constexpr (std::is_same_v<Target, Transform>) {
        return T(&object->transform());
      } else {
        // The object exists but must also carry the wanted component; otherwise the value is
        // refused.
        auto* component = object->GetComponent<Target>();
        if (!component) return std::nullopt;
        return T(component);
      }
    } else if constexpr (IsVector<T>::value) {
      auto* l = value.list();
      if (!l) return std::nullopt;
      // Built apart from the target field: one item that does not decode fails the whole list, and
      // the caller gets no partial result.
      T out;
      for (const Value& item : *l) {
        auto decoded = Codec<typename T::value_type>::Decode(item);
        if (!decoded) return std::nullopt;
        out.push_back(std::move(*decoded));
      }
      return out;
    } else {
      static_assert(sizeof(T) == 0, "no Codec for this field type");
    }
  }

  // What scene data may give this field, checked before any object exists.
  static FieldKind Kind() {
    // Has no branch for Rect and Vector2, which end up as Other. Any is not among the results; a
    // specialised Codec has to report it.
    if constexpr (std::is_same_v<T, bool>)
      return FieldKind::Bool;
    else if constexpr (std::is_enum_v<T>)
      return FieldKind::Enum;
    else if constexpr (std::is_integral_v<T>)
      return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<T>)
      return FieldKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
      return FieldKind::String;
    else if constexpr (std::is_same_v<T, Vector3>)
      return FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Color>)
      return FieldKind::Color;
    else if constexpr (IsAsset<T>::value)
      return FieldKind::Asset;
    else if constexpr (IsRef<T>::value || std::is_same_v<T, GameObject*>)
      return FieldKind::Object;
    else if constexpr (IsVector<T>::value)
      return FieldKind::List;
    else
      return FieldKind::Other;
  }
  // For list fields, the kind of one item.
  static FieldKind ItemKind() {
    if constexpr (IsVector<T>::value)
      return Codec<typename T::value_type>::Kind();
    else
      return FieldKind::Other;
  }

  // Names to show for enumeration fields and lists of them, empty otherwise.
  static std::vector<std::string_view> Names() {
    if constexpr (std::is_enum_v<T>) {
      // An enumeration without names falls through to the empty result. The elements are views, so
      // the text behind the names has to outlive the result.
      if constexpr (EnumNames<T>::defined)
        return {EnumNames<T>::names.begin(), EnumNames<T>::names.end()};
    } else if constexpr (IsVector<T>::value) {
      return Codec<typename T::value_type>::Names();
    }
    return {};
  }
};

}  // namespace tv
