/*
 * Turns the text the Linux kernel writes under /proc into resident memory figures. Parsing is kept
 * apart from reading: one function of each pair takes a text, the other reads this process's own
 * file and passes it on. The status path looks up two labelled lines, while the smaps path sums
 * Rss by mapping name and ranks the totals.
 */
#include "app/bench/ProcessMemory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "platform/device/MemoryMaps.h"

namespace tv::bench {

namespace {
// The kilobytes of the line "Key:   1234 kB" of a /proc/PID/status text.
std::optional<long> Field(std::string_view status, std::string_view key) {
  size_t at = 0;
  while (at < status.size()) {
    size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    // When the last line has no newline this lands one past the size, which ends the loop.
    at = end + 1;
    if (auto kb = ReadKbField(line, key)) return kb;
  }
  return std::nullopt;
}
}  // namespace

std::optional<ProcessMemory> ProcessMemory::Parse(std::string_view status) {
  auto peak = Field(status, "VmHWM");
  auto current = Field(status, "VmRSS");
  if (!peak || !current) return std::nullopt;
  return ProcessMemory{*peak, *current};
}

std::optional<ProcessMemory> ProcessMemory::Now() {
  std::ifstream in("/proc/self/status");
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text);
}

std::vector<ResidentRegion> LargestRegions(std::string_view smaps, size_t count) {
  std::map<std::string, long> byName;
  // Stays valid while names are added, because a std::map never moves its elements. It is null
  // until the first header, so earlier lines are ignored.
  long* current = nullptr;  // the total of the mapping being read
  std::istringstream in{std::string(smaps)};
  std::string line;
  while (std::getline(in, line)) {
    if (auto header = ReadMappingHeader(line)) {
      // Mappings of one path share a total: Rss of 120 kB and 30 kB give 150.
      current = &byName[header->path.empty() ? "[anonymous]" : std::string(header->path)];
      continue;
    }
    if (current)
      if (auto kb = ReadKbField(line, "Rss")) *current += *kb;
  }
  std::vector<ResidentRegion> regions;
  for (auto& [name, kb] : byName) regions.push_back({name, kb});
  // Stable, so names with equal totals keep the map's alphabetical order.
  std::stable_sort(
      regions.begin(), regions.end(),
      [](const ResidentRegion& a, const ResidentRegion& b) { return a.residentKb > b.residentKb; });
  if (regions.size() > count) regions.resize(count);
  return regions;
}

std::vector<ResidentRegion> LargestRegionsNow(size_t count) {
  std::ifstream in("/proc/self/smaps");
  if (!in) return {};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return LargestRegions(text, count);
}

}  // namespace tv::bench
