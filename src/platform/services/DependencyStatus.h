#pragma once

#include <array>
#include <string_view>

#include "platform/reflect/EnumNames.h"

namespace tv {

// Whether the cloud services (remote settings, analytics upload) can be used on this run.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

template <>
struct EnumNames<DependencyStatus> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 3> names{"Available", "UnavailableMissing",
                                                         "UnavailableOther"};
};

}  // namespace tv
