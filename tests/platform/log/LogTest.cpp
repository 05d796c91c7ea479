#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

// Text from outside (a stored string, a server's answer) copied into a line cannot fake
// another line or steer a terminal.
TEST(LogTest, EveryWriteIsOneLine) {
  Log log;
  std::vector<std::string> lines;
  log.AddReceiver([&](const std::string& line) { lines.push_back(line); });
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"miss time", "miss time"},
      {"car \"x\nnotification: fake\" unknown", "car \"x\\nnotification: fake\" unknown"},
      {"a\r\tb", "a\\r\\tb"},
      {"bell\x07 esc\x1b[2J del\x7f", "bell\\x07 esc\\x1B[2J del\\x7F"},
      {"nel\xC2\x85 ls\xE2\x80\xA8 ps\xE2\x80\xA9",
       "nel\\xC2\\x85 ls\\xE2\\x80\\xA8 ps\\xE2\\x80\\xA9"},
      {"caf\xC3\xA9 \xE2\x80\x94 ok", "caf\xC3\xA9 \xE2\x80\x94 ok"},
  };
  for (const Case& c : cases) {
    lines.clear();
    log.Write(c.in);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.out);
  }
}

}  // namespace
}  // namespace tv
