#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

// One promoted app of the remote catalogue.
struct OneMoregame {
  std::string pkn;    // its application id
  std::string title;  // for the log only
  std::string icon;   // address of its icon
};

// The remote catalogue of promoted apps (the setting "data_more_game_icon"):
//   {"apps": [{"pkn": "io.example.game", "title": "Example", "icon": "https://..."}, ...]}
// Missing members keep their defaults (empty); other members are ignored.
struct ListMoregame {
  static constexpr size_t kMaxText = 64 * 1024;  // bytes of catalogue text
  static constexpr size_t kMaxApps = 50;
  std::vector<OneMoregame> apps;  // in display order

  // The catalogue in `text`, or none with the reason: not JSON, wrong types, too large.
  static std::optional<ListMoregame> Parse(const std::string& text, std::string& why);
};

}  // namespace tv
