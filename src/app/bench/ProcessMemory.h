#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Where resident memory lies: a mapped file's path, or the kernel's name of an anonymous
// region ("[heap]", "[stack]"), or "[anonymous]"; every mapping of one name summed.
struct ResidentRegion {
  std::string name;
  long residentKb = 0;
};

// The `count` names holding the most of the resident memory a /proc/PID/smaps text lists, the
// largest first.
std::vector<ResidentRegion> LargestRegions(std::string_view smaps, size_t count);
// This process's, from /proc/self/smaps; empty where there is none.
std::vector<ResidentRegion> LargestRegionsNow(size_t count);

}  // namespace tv::bench
