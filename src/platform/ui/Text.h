#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/reflect/EnumNames.h"

namespace tv {

// Where the lines sit inside the element's rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The DejaVu faces the game ships with.
enum class FontFace { Regular, Bold, Mono };

template <>
struct EnumNames<TextAnchor> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 9> names{
      "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

template <>
struct EnumNames<FontFace> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 3> names{"Regular", "Bold", "Mono"};
};

// A line or block of UI text (UTF-8; "\n" breaks lines, long lines wrap at word boundaries
// when `wrap` is on).
class Text : public Behaviour {
 public:
  std::string text;
  Color color;
  int fontSize = 24;  // reference-canvas units, the height of a line
  FontFace font = FontFace::Regular;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 2;      // reference-canvas units
  bool raycastTarget = false;  // catches the pointer, for labels that must block clicks
};

}  // namespace tv
