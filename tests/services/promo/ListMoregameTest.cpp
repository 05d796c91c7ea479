/*
 * Checks both outcomes of ListMoregame::Parse: readable text gives a list whose absent members
 * stay empty strings, and refused text gives no list and leaves the reason in `why`. The refusals
 * are compared with the full message.
 */
#include "services/promo/ListMoregame.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(ListMoregame, ReadsAppsInOrderAndKeepsDefaultsForMissingMembers) {
  std::string why;
  auto list = ListMoregame::Parse(
      R"({"apps": [{"pkn": "io.a.one", "title": "One", "icon": "https://x/1.png", "rank": 3},
                   {"title": "No id"}, {}], "extra": true})",
      why);
  // Stops here on failure, since the lines below dereference the result.
  ASSERT_TRUE(list) << why;
  ASSERT_EQ(list->apps.size(), 3u);
  EXPECT_EQ(list->apps[0].pkn, "io.a.one");
  EXPECT_EQ(list->apps[0].title, "One");
  EXPECT_EQ(list->apps[0].icon, "https://x/1.png");
  EXPECT_EQ(list->apps[1].pkn, "");
  EXPECT_EQ(list->apps[1].title, "No id");
  EXPECT_EQ(list->apps[2].icon, "");
  auto empty = ListMoregame::Parse("{}", why);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->apps.empty());
}

TEST(ListMoregame, RefusesWhatIsNotACatalogue) {
  std::string many = R"({"apps": [)";
  // One object past the limit: at a limit of 50, i runs from 0 to 50 and writes 51. Empty objects
  // are valid apps, so the count alone causes the refusal.
  for (size_t i = 0; i <= ListMoregame::kMaxApps; ++i) many += (i ? "," : "") + std::string("{}");
  many += "]}";
  // In the last case the padding alone is kMaxText characters, so the JSON around it takes the
  // text over the limit.
  const std::pair<std::string, std::string> cases[] = {
      {"not json at all", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"", "not a JSON object"},
      {R"({"apps": "io.a.one"})", "\"apps\" is not a list"},
      {R"({"apps": [1]})", "an app that is not an object"},
      {R"({"apps": [{"pkn": ["io.a.one"]}]})", "an app whose \"pkn\" is not text"},
      {R"({"apps": [{"pkn": "io.a.one", "icon": 5}]})", "an app whose \"icon\" is not text"},
      {many, "more than 50 apps"},
      {R"({"apps": [], "pad": ")" + std::string(ListMoregame::kMaxText, 'x') + "\"}",
       "larger than 64 KB"},
  };
  for (const auto& [text, says] : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the comparison.
    std::string why;
    EXPECT_FALSE(ListMoregame::Parse(text, why)) << text.substr(0, 60);
    EXPECT_EQ(why, says) << text.substr(0, 60);
  }
}

}  // namespace
}  // namespace tv
