#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

// The lines of the kernel's memory-map listings (/proc/PID/maps and /proc/PID/smaps), read in
// place: the listings run to tens of thousands of lines, so nothing is allocated for a line.
struct MappingHeader {
  uintptr_t begin = 0, end = 0;
  std::string_view perms;   // "r-xp"
  unsigned long inode = 0;  // of the file mapped; 0 for none
  std::string_view path;    // the file, a kernel name ("[heap]"), or empty
};

// A mapping's header line, "7f00-7f10 r-xp 00000000 fe:00 1234   /usr/lib/libfoo.so";
// nullopt for any other line (smaps's "Rss:  12 kB").
std::optional<MappingHeader> ReadMappingHeader(std::string_view line);
// The kilobytes of a field line "Key:   1234 kB" whose key is `key`; nullopt for another key or
// a value that is not a number of kB.
std::optional<long> ReadKbField(std::string_view line, std::string_view key);

}  // namespace tv
