/*
 * Turns the house-ads file into the texts the ad screen shows. Load only reads the file; the
 * checks are all in Parse, which works on an entry from elsewhere too.
 */
#include "services/ads/HouseAds.h"

#include "platform/data/DataFile.h"

namespace tv {

namespace {
std::string Said(const DataEntry& entry) {
  std::string text = entry.AsString();
  if (text.empty()) entry.Fail("wants a text, not an empty one");
  return text;
}
}  // namespace

AdScreenView::Texts HouseAds::Parse(const DataEntry& root) {
  root.AllowKeys({"title", "headlines", "banner"});
  AdScreenView::Texts texts;
  texts.title = Said(root.At("title"));
  texts.banner = Said(root.At("banner"));
  for (const DataEntry& headline : root.List("headlines"))
    texts.headlines.push_back(Said(headline));
  // An empty list runs the loop zero times, so nothing above would refuse it.
  if (texts.headlines.empty()) root.At("headlines").Fail("no headline");
  return texts;
}

AdScreenView::Texts HouseAds::Load(const std::filesystem::path& dataRoot) {
  DataFile file = DataFile::Read(dataRoot / "houseads.json");
  return Parse(file.root());
}

}  // namespace tv
