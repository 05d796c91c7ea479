/*
 * Checks the memory readings behind the benches: parsing a process status text, summing mapped
 * regions by name, and reading the running process itself. The first two work on fixed texts, so
 * their numbers are exact; the last can only check how the values relate.
 */
#include "app/bench/ProcessMemory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tv::bench {
namespace {

// One status text and what it should give. Both sizes are set or both are empty, because the test
// decides by peakKb alone whether the text is to be refused.
struct StatusCase {
  const char* what;
  const char* status;
  std::optional<long> peakKb, currentKb;  // none: the text is refused
};

class ProcessMemoryParse : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ProcessMemoryParse, ReadsTheHighWaterMarkAndTheResidentSize) {
  const StatusCase& c = GetParam();
  auto memory = ProcessMemory::Parse(c.status);
  // An assert, so a wrong acceptance or refusal stops the case before either optional is read.
  ASSERT_EQ(memory.has_value(), c.peakKb.has_value()) << c.what;
  // A refused text, as expected, has no sizes to compare.
  if (!memory) return;
  EXPECT_EQ(memory->peakKb, *c.peakKb) << c.what;
  EXPECT_EQ(memory->currentKb, *c.currentKb) << c.what;
}

// The peak comes from VmHWM and the current size from VmRSS, in whichever order they appear.
// VmPeak and VmSize in the first case are larger decoys. One missing or malformed field refuses
// the whole text, even when the other is good.
INSTANTIATE_TEST_SUITE_P(
    Table, ProcessMemoryParse,
    ::testing::Values(
        StatusCase{"a kernel's own lines",
                   "Name:\ttarvelo\nVmPeak:\t  812344 kB\nVmSize:\t  790000 kB\n"
                   "VmHWM:\t  163012 kB\nVmRSS:\t  150876 kB\nRssAnon:\t   90000 kB\n",
                   163012, 150876},
        StatusCase{"the last line with no newline", "VmRSS:\t 10 kB\nVmHWM:\t 12 kB", 12, 10},
        StatusCase{"a longer key that starts the same is not the field",
                   "VmHWMx:\t 99 kB\nVmHWM:\t 12 kB\nVmRSS:\t 10 kB\n", 12, 10},
        StatusCase{"no high-water mark", "VmRSS:\t 10 kB\n", std::nullopt, std::nullopt},
        StatusCase{"no resident size", "VmHWM:\t 10 kB\n", std::nullopt, std::nullopt},
        StatusCase{"a unit other than kB", "VmHWM:\t 10 MB\nVmRSS:\t 10 kB\n", std::nullopt,
                   std::nullopt},
        StatusCase{"not a number", "VmHWM:\t lots kB\nVmRSS:\t 10 kB\n", std::nullopt,
                   std::nullopt},
        StatusCase{"an empty value", "VmHWM:\nVmRSS:\t 10 kB\n", std::nullopt, std::nullopt}));

// Mappings of one file or kind add up; unnamed ones are anonymous memory; the largest come
// first and no more than asked for.
TEST(ProcessMemory, LargestRegionsSumEachNameAndComeLargestFirst) {
  // The binary's two mappings give 300 + 100 = 400 and the unnamed ones 250 + 200 = 450. The
  // library's 390 lies between 300 and 400, so it would outrank the binary if mappings weren't
  // summed. The Size and VmFlags lines must not count, one unnamed header ends in a space and the
  // other doesn't, and the last line has no newline.
  const char* smaps =
      "00400000-00500000 r-xp 00000000 fe:00 11   /usr/bin/tarvelo\n"
      "Size:               1024 kB\n"
      "Rss:                 300 kB\n"
      "VmFlags: rd ex mr mw me\n"
      "00600000-00700000 r--p 00100000 fe:00 11   /usr/bin/tarvelo\n"
      "Rss:                 100 kB\n"
      "01000000-03000000 rw-p 00000000 00:00 0    [heap]\n"
      "Rss:                2000 kB\n"
      "7f000000-7f100000 rw-p 00000000 00:00 0 \n"
      "Rss:                 250 kB\n"
      "7f100000-7f200000 rw-p 00000000 00:00 0\n"
      "Rss:                 200 kB\n"
      "7f200000-7f300000 r-xp 00000000 fe:00 12   /usr/lib/lib with space.so\n"
      "Rss:                 390 kB\n"
      "7ffd0000-7ffd1000 rw-p 00000000 00:00 0    [stack]\n"
      "Rss:                   8 kB";
  auto regions = LargestRegions(smaps, 3);
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0].name, "[heap]");
  EXPECT_EQ(regions[0].residentKb, 2000);
  EXPECT_EQ(regions[1].name, "[anonymous]");
  EXPECT_EQ(regions[1].residentKb, 450);
  EXPECT_EQ(regions[2].name, "/usr/bin/tarvelo");
  EXPECT_EQ(regions[2].residentKb, 400);
  // Asking for ten returns the five names there are, not padding.
  EXPECT_EQ(LargestRegions(smaps, 10).size(), 5u);
  // A path with spaces is kept whole.
  EXPECT_EQ(LargestRegions(smaps, 10)[3].name, "/usr/lib/lib with space.so");
  EXPECT_TRUE(LargestRegions("", 4).empty());
}

// Reads the live process, where sizes vary from run to run. What holds is that some memory is
// resident and that the peak is no lower than the current size.
TEST(ProcessMemory, ThisProcessHasOne) {
  auto memory = ProcessMemory::Now();
  ASSERT_TRUE(memory.has_value());
  EXPECT_GT(memory->currentKb, 0);
  EXPECT_GE(memory->peakKb, memory->currentKb);
}

}  // namespace
}  // namespace tv::bench
