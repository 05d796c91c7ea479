/*
 * Loads the shipped house ad texts and checks that they are complete, then parses faulty variants
 * and wants each one refused with a DataError. The message must name both the file and the
 * offending entry, since that is what somebody editing the data has to go by.
 */
#include "services/ads/HouseAds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataError.h"
#include "platform/data/DataFile.h"

namespace tv {
namespace {

TEST(HouseAdsTest, TheGameShipsATitleABannerAndHeadlines) {
  AdScreenView::Texts texts = HouseAds::Load(TARVELO_SOURCE_DATA_DIR);
  EXPECT_EQ(texts.title, "TARVELO");
  EXPECT_FALSE(texts.banner.empty());
  EXPECT_GE(texts.headlines.size(), 2u);
}

TEST(HouseAdsTest, AFaultNamesTheEntry) {
  struct Case {
    const char* text;
    const char* fault;  // as the message names it
  };
  const Case cases[] = {
      {R"({"title": "T", "banner": "B"})", "needs \"headlines\""},
      {R"({"title": "T", "banner": "B", "headlines": []})", "headlines: no headline"},
      {R"({"title": "T", "banner": "B", "headlines": ["A", ""]})", "headlines[1]: wants a text"},
      {R"({"title": "", "banner": "B", "headlines": ["A"]})", "title: wants a text"},
      {R"({"title": "T", "headlines": ["A"]})", "needs \"banner\""},
      {R"({"title": "T", "banner": "B", "headlines": ["A"], "colour": 1})", "colour: unknown key"},
      {R"({"title": "T", "banner": 4, "headlines": ["A"]})", "banner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      HouseAds::Parse(DataFile::Parse("houseads.json", c.text).root());
      // Reached only when Parse accepts the faulty text without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("houseads.json"), std::string::npos) << message;
      // A substring is enough, so the wording around it may change; the wrong-type row asks for no
      // more than the key's name.
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace tv
