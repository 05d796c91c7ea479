#pragma once

#include <filesystem>

#include "platform/ads/AdScreenView.h"
#include "platform/data/DataEntry.h"

namespace tv {

// What the simulated network's house ads say: data/houseads.json, a title, the headlines
// shown in turn (the game's own modes and cars) and the banner's line.
//   { "title": "TARVELO", "headlines": ["Race the computer cars to the line!"], "banner": "..." }
class HouseAds {
 public:
  // Throws a DataError naming the file and the entry: an unknown key, a missing or empty text,
  // no headline at all.
  static AdScreenView::Texts Load(const std::filesystem::path& dataRoot);
  static AdScreenView::Texts Parse(const DataEntry& root);
};

}  // namespace tv
