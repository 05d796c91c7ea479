#pragma once

#include <ostream>

#include "platform/math/Vector3.h"

namespace tv {

// Full precision, so that a value one rounding step off the expected one shows as different.
inline void PrintTo(const Vector3& v, std::ostream* os) {
  const auto precision = os->precision(9);
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  os->precision(precision);
}

}  // namespace tv
