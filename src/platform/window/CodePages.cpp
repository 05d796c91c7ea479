/*
 * Finds code mappings whose pages can be handed back to the system, and drops them. A background
 * look parses smaps into found_; Release takes that result, keeps the ranges that maps still
 * lists, drops their pages and starts the next look.
 */
#include "platform/window/CodePages.h"

#include <sys/mman.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/MemoryMaps.h"

namespace tv {

namespace {
struct Mapping {
  CodePages::Range range;
  bool code = false;  // private, executable and backed by a file
  long writtenKb = 0;
};

std::optional<Mapping> ReadHeader(std::string_view line) {
  auto header = ReadMappingHeader(line);
  if (!header) return std::nullopt;
  Mapping out;
  out.range = {header->begin, header->end, header->inode};
  // The exact permissions shut out writable and shared mappings; the inode and path shut out
  // anonymous memory and kernel entries such as [vdso].
  out.code = header->perms == "r-xp" && header->inode != 0 && header->path.starts_with('/');
  return out;
}
}  // namespace

std::vector<CodePages::Range> CodePages::Releasable(std::istream& smaps) {
  std::vector<Range> out;
  Mapping current;
  bool open = false;
  // A mapping's fields follow its header line, so it can be judged only when the next header or
  // the end of the listing comes.
  auto finish = [&] {
    if (open && current.code && current.writtenKb == 0) out.push_back(current.range);
  };
  std::string line;
  while (std::getline(smaps, line)) {
    if (auto next = ReadHeader(line)) {
      finish();
      current = *next;
      open = true;
      continue;
    }
    // These counts can overlap, which does no harm: only a sum of zero matters.
    for (const char* dirty : {"Private_Dirty", "Shared_Dirty", "Anonymous"})
      if (auto kb = ReadKbField(line, dirty)) current.writtenKb += *kb;
  }
  finish();
  return out;
}

std::vector<CodePages::Range> CodePages::StillMapped(std::istream& maps,
                                                     const std::vector<Range>& ranges) {
  std::vector<Range> out;
  std::string line;
  while (std::getline(maps, line))
    if (auto now = ReadHeader(line); now && now->code)
      for (const Range& r : ranges)
        if (r.begin == now->range.begin && r.end == now->range.end && r.inode == now->range.inode)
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

// found_ must hold a pending or finished look whenever Release is called: get() empties the
// future, so Release ends by starting another.
CodePages::CodePages() : found_(std::async(std::launch::async, Look)) {}

void CodePages::Release() {
  std::ifstream maps("/proc/self/maps");
  Drop(StillMapped(maps, found_.get()));
  found_ = std::async(std::launch::async, Look);
}

}  // namespace tv
