#pragma once

#include <chrono>
#include <string>

namespace tv {

// "2026-12-22T07:30:00.250Z": a moment in UTC, to the millisecond.
std::string UtcText(std::chrono::system_clock::time_point t);

}  // namespace tv
