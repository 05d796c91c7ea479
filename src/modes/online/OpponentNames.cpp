/*
 * Draws random opponent names until one is unused, and falls back to numbered names when the list
 * is used up. The caller keeps the used names and clears them for a new match.
 */
#include "modes/online/OpponentNames.h"

#include <algorithm>
#include <ranges>

#include "core/GameManager.h"
#include "platform/log/Log.h"

namespace tv {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

std::string Numbered(const std::vector<std::string>& used) {
  // Starts one past the number of used names, so three used names give "Player 4", and counts on
  // if that is taken.
  for (int n = static_cast<int>(used.size()) + 1;; ++n)
    if (std::string name = "Player " + std::to_string(n); !Contains(used, name)) return name;
}

}  // namespace

std::string OpponentNames::Next(std::vector<std::string>& used) {
  GameManager& game = *GameManager::Instance();
  bool anyLeft = std::ranges::any_of(
      game.listNameAICar, [&](const std::string& name) { return !Contains(used, name); });
  std::string name;
  if (anyLeft) {
    do name = game.GetRandomName();
    while (Contains(used, name));
  } else {
    name = Numbered(used);
    Debug::Log("not enough opponent names, using " + name);
  }
  used.push_back(name);
  return name;
}

}  // namespace tv
