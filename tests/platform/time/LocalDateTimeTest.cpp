/*
 * Checks that text is read as a local date and time only in the form YYYY-MM-DDTHH:MM:SS and only
 * for a moment that exists.
 */
#include "platform/time/LocalDateTime.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using namespace std::chrono;

TEST(LocalDateTime, ReadsOnlyTheExactShapeOfARealMoment) {
  auto at = ParseLocalDateTime("2026-12-22T07:30:05");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, local_days{2026y / December / 22} + hours(7) + minutes(30) + seconds(5));
  EXPECT_TRUE(ParseLocalDateTime("2024-02-29T23:59:59"));
  EXPECT_TRUE(ParseLocalDateTime("0001-01-01T00:00:00"));
  // Several of these, such as the one with the leading space or "+026", are exactly 19 characters
  // long, so a length check alone would let them through.
  for (const char* bad :
       {"2026-12-21T-1:-1:-1", "0000-12-22T00:00:00", "2026-12-22T24:00:00", "2026-12-22T23:60:00",
        "2026-12-22T23:59:60", "2026-02-29T00:00:00", "2026-13-01T00:00:00", "2026-00-01T00:00:00",
        "2026-12-00T00:00:00", "2026-12-22 07:30:00", "2026-12-22T07:30", "2026-12-22T07:30:00Z",
        " 2026-12-22T07:30:0", "+026-12-22T07:30:00", "2026-1-22T07:30:000", "",
        "2026-12-22T07:30:0\n"}) {
    EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
  }
}

}  // namespace
}  // namespace tv
