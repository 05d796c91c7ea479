/*
 * Defines the menu's screens and their names as text, which must stay in the enumerators' order
 * and match them in number.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/reflect/EnumNames.h"

namespace tv {

// The menu screen showing.
enum class StateMenu { Main, Menu, SelectMode, SelectLevelStuntMode, SelectLevelRaceMode };

template <>
struct EnumNames<StateMenu> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 5> names{
      "Main", "Menu", "SelectMode", "SelectLevelStuntMode", "SelectLevelRaceMode"};
};

}  // namespace tv
