#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace tv {

// A local date and time as the game stores it, "2026-12-22T07:30:00": exactly that shape, digits
// only (no signs, blanks or missing parts), a real calendar day of the years 1 to 9999 and a
// time of day from 00:00:00 to 23:59:59. Anything else is nullopt.
std::optional<std::chrono::local_seconds> ParseLocalDateTime(std::string_view text);

}  // namespace tv
