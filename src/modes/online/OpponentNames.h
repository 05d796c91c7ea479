#pragma once

#include <string>
#include <vector>

namespace tv {

// The names the online match gives its opponents: random names from the game's list, none
// given twice in a match.
class OpponentNames {
 public:
  // A name not yet in `used`, drawn from GameManager's list, and added to `used`. When the list
  // has no unused name left the draw could never end, so the opponent gets a numbered name
  // ("Player 4") instead and a log line says so.
  static std::string Next(std::vector<std::string>& used);
};

}  // namespace tv
