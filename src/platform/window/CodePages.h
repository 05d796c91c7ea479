#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace tv {

// The program's code pages that only ran while it started. Opening the GL context loads the
// software renderer's compiler library, whose start-up code is spread over most of its 100 MB:
// those pages stay resident, never to run again, unless they are handed back. Dropping a
// clean, file-backed code mapping's pages is always safe: whatever runs again is read back in
// from the page cache on its first touch.
class CodePages {
 public:
  struct Range {
    uintptr_t begin = 0, end = 0;
  };

  // The mappings of a /proc/PID/smaps listing that may be dropped: executable, private, backed
  // by a file, and with no page written to (a debugger's breakpoint or text relocations).
  static std::vector<Range> Releasable(std::istream& smaps);
  // Drops this process's releasable code pages (none where there is no /proc).
  static void ReleaseResident();
};

}  // namespace tv
