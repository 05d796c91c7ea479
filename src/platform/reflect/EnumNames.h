#pragma once

namespace tv {

// Member names of an enumeration whose values run 0, 1, 2...; specialise next to the enum, with
// `static constexpr bool defined = true` and a `names` array, so fields of that type read and
// compare by name as well as by number.
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};

}  // namespace tv
