#pragma once

#include <optional>
#include <string_view>

namespace tv::bench {

// This process's resident memory as the kernel counts it: every page in RAM, the shared
// libraries' and the GL driver's included.
struct ProcessMemory {
  long peakKb = 0;     // high-water mark since the process began (VmHWM)
  long currentKb = 0;  // now (VmRSS)

  // Reads /proc/self/status; nullopt where there is none.
  static std::optional<ProcessMemory> Now();
  // The two figures from the text of a /proc/PID/status file; nullopt when either is missing
  // or not a number of kB.
  static std::optional<ProcessMemory> Parse(std::string_view status);
};

}  // namespace tv::bench
