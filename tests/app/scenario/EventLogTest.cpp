/*
 * Runs an event log with a limit of 100 against string streams and a fixed clock. Events go in
 * through Log, which feeds both the printed stream and the kept list; the checks then compare the
 * two, as printing goes on for the whole run while keeping starts afresh at each Mark.
 */
#include "app/scenario/EventLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace tv {
namespace {

using ::testing::HasSubstr;

class EventLogTest : public ::testing::Test {
 protected:
  static constexpr size_t kLimit = 100;

  void Log(int n, const std::string& text = "tick") {
    for (int i = 0; i < n; ++i) log.Add({{"event", "log"}, {"text", text}});
  }
  size_t Count(const std::string& text) const { return log.Count("log", {Word{text, true}}); }
  size_t Lines() const {
    std::string s = out.str();
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
  }

  std::ostringstream out, err;
  // Declared after the streams it writes to, since members are initialised in order. The clock's
  // fixed pair comes out as frame 7 and t 0.14.
  EventLog log{out, err, [] { return std::pair<long, double>{7, 0.14}; }, kLimit};
};

TEST_F(EventLogTest, EveryEventIsPrintedAsItHappensButOnlyThoseSinceTheMarkAreKept) {
  Log(30, "before");
  EXPECT_EQ(Lines(), 30u);
  EXPECT_EQ(Count("before"), 30u);
  log.Mark();
  EXPECT_EQ(log.kept(), 0u);
  Log(5, "after");
  EXPECT_EQ(log.kept(), 5u);
  EXPECT_EQ(Count("before"), 0u);
  EXPECT_EQ(Count("after"), 5u);
  EXPECT_EQ(Lines(), 35u);
  EXPECT_THAT(out.str(), HasSubstr(R"({"event":"log","frame":7,"t":0.14,"text":"after"})"));
}

TEST_F(EventLogTest, ALongRunKeepsNoMoreThanTheLimitAndSaysSoOnce) {
  for (int round = 0; round < 50; ++round) {
    Log(static_cast<int>(kLimit) / 2);
    EXPECT_LE(log.kept(), kLimit);
  }
  EXPECT_EQ(Lines(), 50 * kLimit / 2);
  // Passing 100 empties the log and keeping stops until a mark: restarting at once would leave
  // some of the 2500 events here.
  EXPECT_EQ(log.kept(), 0u);
  std::string warned = err.str();
  EXPECT_THAT(warned, HasSubstr("more than 100 events since the last mark"));
  EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 1);
}

TEST_F(EventLogTest, ACheckOverEventsLetGoIsAScriptErrorUntilTheNextMark) {
  Log(static_cast<int>(kLimit) + 1);
  EXPECT_THROW(Count("tick"), ScriptError);
  EXPECT_THROW(log.SinceMark(), ScriptError);
  log.Mark();
  Log(static_cast<int>(kLimit));
  EXPECT_EQ(Count("tick"), kLimit);
  EXPECT_EQ(log.SinceMark().size(), kLimit);
}

}  // namespace
}  // namespace tv
