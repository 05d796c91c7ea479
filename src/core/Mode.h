#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/reflect/EnumNames.h"

namespace tv {

// The game mode the player chose. The menu's mode buttons pass the value plus 1.
enum class Mode { Derby = 0, Stunts = 1, Racing = 2, Free = 3, DerbyOnline = 4 };

// The mode a level scene plays, as the menu sets it before it loads that scene; none for the
// other scenes.
std::optional<Mode> ModeOfScene(std::string_view scene);

// Which scene's UI GameManager updates.
enum class StateScene { Menu = 0, GamePlay = 1 };

template <>
struct EnumNames<Mode> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 5> names{"Derby", "Stunts", "Racing", "Free",
                                                         "DerbyOnline"};
};

template <>
struct EnumNames<StateScene> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 2> names{"Menu", "GamePlay"};
};

}  // namespace tv
