#include "platform/window/CodePages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tv {
namespace {

std::string Mapping(const std::string& header, long rss, long privateDirty, long anonymous) {
  return header + "\nSize:               64 kB\nRss:                " + std::to_string(rss) +
         " kB\nShared_Dirty:          0 kB\nPrivate_Dirty:      " + std::to_string(privateDirty) +
         " kB\nAnonymous:          " + std::to_string(anonymous) + " kB\nVmFlags: rd ex mr mw me\n";
}

// Only clean code read from a file can be dropped: written pages (relocations, breakpoints,
// data) and code made in memory (the shader compiler's output) would be lost. Code with nothing
// resident when the listing is read may well have run by the time it is dropped.
TEST(CodePagesTest, OnlyCleanFileBackedCodeIsReleasable) {
  struct Case {
    std::string header;
    long rss, privateDirty, anonymous;
    bool releasable;
  };
  const Case cases[] = {
      {"7f0000-7f8000 r-xp 00000000 fe:00 332525    /usr/lib/libLLVM-15.so.1", 20, 0, 0, true},
      {"7f0000-7f8000 r-xp 00000000 fe:00 332525    /usr/lib/libLLVM-15.so.1", 0, 0, 0, true},
      {"7f0000-7f8000 r-xp 00000000 fe:00 332525    /usr/lib/libtext.so", 20, 4, 4, false},
      {"7f0000-7f8000 r--p 0677c000 fe:00 332525    /usr/lib/libLLVM-15.so.1", 20, 0, 0, false},
      {"7f0000-7f8000 rw-p 0685c000 fe:00 332525    /usr/lib/libLLVM-15.so.1", 20, 0, 0, false},
      {"7f0000-7f8000 r-xs 00000000 fe:00 332525    /usr/lib/libshared.so", 20, 0, 0, false},
      {"7f0000-7f8000 r-xp 00000000 00:00 0 ", 20, 20, 20, false},
      {"7f0000-7f8000 r-xp 00000000 00:00 0                 [vdso]", 8, 0, 0, false},
  };
  for (const Case& c : cases) {
    std::istringstream smaps(Mapping(c.header, c.rss, c.privateDirty, c.anonymous));
    auto ranges = CodePages::Releasable(smaps);
    ASSERT_EQ(ranges.size(), c.releasable ? 1u : 0u) << c.header;
    if (c.releasable) {
      EXPECT_EQ(ranges[0].begin, 0x7f0000u);
      EXPECT_EQ(ranges[0].end, 0x7f8000u);
      EXPECT_EQ(ranges[0].inode, 332525u);
    }
  }
}

TEST(CodePagesTest, EachMappingIsJudgedByItsOwnFields) {
  std::istringstream smaps(
      Mapping("1000-2000 r-xp 00000000 fe:00 1 /usr/bin/tarvelo", 4, 0, 0) +
      Mapping("2000-3000 r-xp 00001000 fe:00 2 /usr/lib/libpatched.so", 4, 4, 0) +
      Mapping("3000-5000 r-xp 00000000 fe:00 3 /usr/lib/libm.so.6", 8, 0, 0));
  auto ranges = CodePages::Releasable(smaps);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].begin, 0x1000u);
  EXPECT_EQ(ranges[1].begin, 0x3000u);
  EXPECT_EQ(ranges[1].end, 0x5000u);
}

// Between the look and the drop a library may have gone and something else come in its
// place: only what is still the same file's code at the same addresses is dropped.
TEST(CodePagesTest, OnlyWhatIsStillMappedAsFoundIsDropped) {
  const std::vector<CodePages::Range> found = {{0x1000, 0x2000, 11}, {0x3000, 0x5000, 12}};
  struct Case {
    const char* maps;
    size_t kept;  // how many of `found`, in order
  };
  const Case cases[] = {
      {"1000-2000 r-xp 00000000 fe:00 11 /usr/lib/liba.so\n"
       "3000-5000 r-xp 00000000 fe:00 12 /usr/lib/libb.so\n",
       2},
      {"1000-2000 r-xp 00000000 fe:00 11 /usr/lib/liba.so\n", 1},
      {"1000-2000 r-xp 00000000 fe:00 99 /usr/lib/libnew.so\n", 0},
      {"1000-1800 r-xp 00000000 fe:00 11 /usr/lib/liba.so\n", 0},
      {"1000-2000 rw-p 00000000 00:00 0 [heap]\n", 0},
      {"1000-2000 r--p 00000000 fe:00 11 /usr/lib/liba.so\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    std::istringstream maps(c.maps);
    auto kept = CodePages::StillMapped(maps, found);
    ASSERT_EQ(kept.size(), c.kept) << c.maps;
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].begin, found[i].begin) << c.maps;
  }
}

// The real listings parse, and dropping this process's code, again after a fresh look, leaves
// it running.
TEST(CodePagesTest, ReleasingThisProcessKeepsItRunning) {
  CodePages code;
  code.Release();
  code.Release();
  std::ostringstream out;
  out << "still " << 42;
  EXPECT_EQ(out.str(), "still 42");
}

}  // namespace
}  // namespace tv
