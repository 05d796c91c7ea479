#pragma once

#include <array>

#include "platform/reflect/EnumNames.h"

namespace tv {

// The menu character's animations; each name is also the name of its animator state.
enum class AnimCharacter {
  Spider,
  Flying,
  Hello1,
  Hello2,
  Hulk,
  Santo,
  Sit1,
  Sit2,
  Dancing1,
  Dancing2,
  Dancing3,
  Dancing4,
};

template <>
struct EnumNames<AnimCharacter> {
  static constexpr bool defined = true;
  static constexpr std::array<const char*, 12> names = {
      "Spider", "Flying", "Hello1",   "Hello2",   "Hulk",     "Santo",
      "Sit1",   "Sit2",   "Dancing1", "Dancing2", "Dancing3", "Dancing4"};
};

}  // namespace tv
