#include "platform/window/CodePages.h"

#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

namespace tv {

namespace {
struct Mapping {
  CodePages::Range range;
  bool code = false;  // private, executable and backed by a file
  long writtenKb = 0;
};

// The next word of `line`, taken off its front with the spaces before it.
std::string_view Word(std::string_view& line) {
  size_t start = std::min(line.find_first_not_of(' '), line.size());
  line.remove_prefix(start);
  std::string_view word = line.substr(0, line.find(' '));
  line.remove_prefix(word.size());
  return word;
}

// A header line, "7f00-7f10 r-xp 00000000 fe:00 1234   /usr/lib/libfoo.so"; false for a
// field line ("Rss:  12 kB"). The window's listing runs to tens of thousands of lines, read in
// the frame a scene first shows: nothing is allocated for a line.
bool ReadHeader(std::string_view line, Mapping& out) {
  std::string_view span = Word(line), perms = Word(line);
  Word(line);  // the offset into the file
  Word(line);  // the device
  std::string_view inode = Word(line);
  size_t dash = span.find('-');
  if (dash == std::string_view::npos || perms.size() != 4) return false;
  out = {};
  const char* text = span.data();
  if (std::from_chars(text, text + dash, out.range.begin, 16).ec != std::errc() ||
      std::from_chars(text + dash + 1, text + span.size(), out.range.end, 16).ec != std::errc() ||
      std::from_chars(inode.data(), inode.data() + inode.size(), out.range.inode).ec != std::errc())
    return false;
  out.code = perms == "r-xp" && out.range.inode != 0 && Word(line).starts_with('/');
  return true;
}

long FieldKb(std::string_view line, std::string_view name) {
  if (!line.starts_with(name)) return -1;
  line.remove_prefix(name.size());
  std::string_view value = Word(line);
  long kb = -1;
  std::from_chars(value.data(), value.data() + value.size(), kb);
  return kb;
}
}  // namespace

std::vector<CodePages::Range> CodePages::Releasable(std::istream& smaps) {
  std::vector<Range> out;
  Mapping current;
  bool open = false;
  auto finish = [&] {
    if (open && current.code && current.writtenKb == 0) out.push_back(current.range);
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
    for (const char* dirty : {"Private_Dirty:", "Shared_Dirty:", "Anonymous:"})
      if (long kb = FieldKb(line, dirty); kb > 0) current.writtenKb += kb;
  }
  finish();
  return out;
}

std::vector<CodePages::Range> CodePages::StillMapped(std::istream& maps,
                                                     const std::vector<Range>& ranges) {
  std::vector<Range> out;
  std::string line;
  Mapping now;
  while (std::getline(maps, line))
    if (ReadHeader(line, now) && now.code)
      for (const Range& r : ranges)
        if (r.begin == now.range.begin && r.end == now.range.end && r.inode == now.range.inode)
          out.push_back(r);
  return out;
}

namespace {
std::vector<CodePages::Range> Look() {
  std::ifstream smaps("/proc/self/smaps");
  // Read whole before a drop changes what the listing says.
  return CodePages::Releasable(smaps);
}

void Drop(const std::vector<CodePages::Range>& ranges) {
  for (CodePages::Range r : ranges)
    madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED);
}
}  // namespace

CodePages::CodePages() : found_(std::async(std::launch::async, Look)) {}

void CodePages::Release() {
  std::ifstream maps("/proc/self/maps");
  Drop(StillMapped(maps, found_.get()));
  found_ = std::async(std::launch::async, Look);
}

}  // namespace tv
