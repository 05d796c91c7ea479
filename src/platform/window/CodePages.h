#pragma once

#include <cstdint>
#include <future>
#include <istream>
#include <vector>

namespace tv {

// The program's code pages that only ran while it started or loaded a scene. Opening the GL
// context loads the software renderer's compiler library, whose start-up code is spread over
// most of its 100 MB: those pages stay resident, never to run again, unless they are handed
// back. Dropping a clean, file-backed code mapping's pages is always safe: whatever runs again
// is read back in from the page cache on its first touch.
//
// Telling which mappings are clean takes the long /proc/PID/smaps listing, whose reading costs
// a window about 10 ms: an instance reads it on a thread of its own ahead of each release, and
// the release itself reads only the short /proc/PID/maps listing, to leave alone whatever was
// mapped or unmapped since.
class CodePages {
 public:
  struct Range {
    uintptr_t begin = 0, end = 0;
    unsigned long inode = 0;  // of the file mapped
  };

  // The mappings of a /proc/PID/smaps listing that may be dropped: executable, private, backed
  // by a file, and with no page written to (a debugger's breakpoint or text relocations). One
  // with nothing resident yet is among them: it may have run by the time it is dropped.
  static std::vector<Range> Releasable(std::istream& smaps);
  // Those of `ranges` that a /proc/PID/maps listing still shows as the same code of the same
  // file.
  static std::vector<Range> StillMapped(std::istream& maps, const std::vector<Range>& ranges);
  // Starts looking for what the first Release may drop.
  CodePages();
  // Drops what the last look found and is still mapped as it was then (waiting for the look if
  // it has not ended), and looks again. Nothing where there is no /proc.
  void Release();

 private:
  std::future<std::vector<Range>> found_;
};

}  // namespace tv
