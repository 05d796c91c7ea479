/*
 * Feeds addresses to HttpUrl::Parse and checks the origin and request target of those it accepts,
 * and that it returns nothing for the rest.
 */
#include "platform/net/HttpUrl.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct Accepted {
  const char* text;
  const char* origin;
  const char* target;
};

TEST(HttpUrl, SplitsPlainAddresses) {
  // The origin gets a lower-case scheme and an explicit port, 443 or 80 by default; a missing path
  // becomes "/" and the fragment is dropped.
  const Accepted cases[] = {
      {"http://127.0.0.1:8080/settings", "http://127.0.0.1:8080", "/settings"},
      {"https://example.com", "https://example.com:443", "/"},
      {"HTTP://example.com?x=1", "http://example.com:80", "/?x=1"},
      {"https://[::1]:9/a#frag", "https://[::1]:9", "/a"},
  };
  for (const auto& c : cases) {
    auto url = HttpUrl::Parse(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->origin(), c.origin) << c.text;
    EXPECT_EQ(url->target, c.target) << c.text;
  }
}

TEST(HttpUrl, RefusesAnythingElse) {
  // Ports must lie between 1 and 65535, so 0, 70000 and an empty one fail.
  for (const char* text :
       {"", "example.com", "ftp://example.com/", "file:///etc/passwd", "https://user:pw@host/",
        "http:///path", "http://host:0/", "http://host:70000/", "http://host:/", "http://ho st/",
        "http://host/\n", "http://host_name/", "javascript://x", "http://[::1/"})
    EXPECT_FALSE(HttpUrl::Parse(text)) << text;
}

}  // namespace
}  // namespace tv
