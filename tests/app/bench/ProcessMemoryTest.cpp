#include "app/bench/ProcessMemory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tv::bench {
namespace {

struct StatusCase {
  const char* what;
  const char* status;
  std::optional<long> peakKb, currentKb;  // none: the text is refused
};

class ProcessMemoryParse : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ProcessMemoryParse, ReadsTheHighWaterMarkAndTheResidentSize) {
  const StatusCase& c = GetParam();
  auto memory = ProcessMemory::Parse(c.status);
  ASSERT_EQ(memory.has_value(), c.peakKb.has_value()) << c.what;
  if (!memory) return;
  EXPECT_EQ(memory->peakKb, *c.peakKb) << c.what;
  EXPECT_EQ(memory->currentKb, *c.currentKb) << c.what;
}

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

TEST(ProcessMemory, ThisProcessHasOne) {
  auto memory = ProcessMemory::Now();
  ASSERT_TRUE(memory.has_value());
  EXPECT_GT(memory->currentKb, 0);
  EXPECT_GE(memory->peakKb, memory->currentKb);
}

}  // namespace
}  // namespace tv::bench
