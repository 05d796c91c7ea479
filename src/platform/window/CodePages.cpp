#include "platform/window/CodePages.h"

#include <sys/mman.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace tv {

namespace {
struct Mapping {
  CodePages::Range range;
  bool code = false;  // private, executable and backed by a file
  long residentKb = 0;
  long writtenKb = 0;
};

// A header line, "7f00-7f10 r-xp 00000000 fe:00 1234   /usr/lib/libfoo.so"; false for a
// field line ("Rss:  12 kB").
bool ReadHeader(const std::string& line, Mapping& out) {
  std::istringstream in(line);
  std::string span, perms, offset, device, path;
  long inode = 0;
  if (!(in >> span >> perms >> offset >> device >> inode)) return false;
  size_t dash = span.find('-');
  if (dash == std::string::npos || perms.size() != 4) return false;
  out = {};
  const char* text = span.data();
  if (std::from_chars(text, text + dash, out.range.begin, 16).ec != std::errc() ||
      std::from_chars(text + dash + 1, text + span.size(), out.range.end, 16).ec != std::errc())
    return false;
  in >> path;
  out.code = perms == "r-xp" && inode != 0 && !path.empty() && path.front() == '/';
  return true;
}

long FieldKb(const std::string& line, const std::string& name) {
  if (line.compare(0, name.size(), name) != 0) return -1;
  return std::stol(line.substr(name.size()));
}
}  // namespace

std::vector<CodePages::Range> CodePages::Releasable(std::istream& smaps) {
  std::vector<Range> out;
  Mapping current;
  bool open = false;
  auto finish = [&] {
    if (open && current.code && current.writtenKb == 0 && current.residentKb > 0)
      out.push_back(current.range);
  };
  std::string line;
  while (std::getline(smaps, line)) {
    Mapping next;
    if (ReadHeader(line, next)) {
      finish();
      current = next;
      open = true;
      continue;
    }
    if (long kb = FieldKb(line, "Rss:"); kb >= 0) current.residentKb = kb;
    for (const char* dirty : {"Private_Dirty:", "Shared_Dirty:", "Anonymous:"})
      if (long kb = FieldKb(line, dirty); kb > 0) current.writtenKb += kb;
  }
  finish();
  return out;
}

void CodePages::ReleaseResident() {
  std::ifstream smaps("/proc/self/smaps");
  // Read whole before the first drop changes what the listing says.
  std::vector<Range> ranges = Releasable(smaps);
  for (Range r : ranges) madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED);
}

}  // namespace tv
