#include "app/bench/ProcessMemory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace tv::bench {

namespace {
// The value of the line "Key:   1234 kB".
std::optional<long> Field(std::string_view status, std::string_view key) {
  size_t at = 0;
  while (at < status.size()) {
    size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
      continue;
    line.remove_prefix(key.size() + 1);
    size_t digits = line.find_first_not_of(" \t");
    if (digits == std::string_view::npos) return std::nullopt;
    line.remove_prefix(digits);
    long value = 0;
    auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || std::string_view(rest, line.data() + line.size()) != " kB")
      return std::nullopt;
    return value;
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
  long* current = nullptr;  // the total of the mapping being read
  std::istringstream in{std::string(smaps)};
  std::string line;
  while (std::getline(in, line)) {
    // A mapping's header: "7f00-7f10 r-xp 00000000 fe:00 1234   /usr/lib/libfoo.so".
    std::istringstream header(line);
    std::string span, perms, offset, device, inode, name;
    if (header >> span >> perms >> offset >> device >> inode &&
        span.find('-') != std::string::npos && perms.size() == 4) {
      std::getline(header >> std::ws, name);
      current = &byName[name.empty() ? "[anonymous]" : name];
      continue;
    }
    if (current && line.rfind("Rss:", 0) == 0)
      if (auto kb = Field(line, "Rss")) *current += *kb;
  }
  std::vector<ResidentRegion> regions;
  for (auto& [name, kb] : byName) regions.push_back({name, kb});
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
