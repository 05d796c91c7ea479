/*
 * Maps a level scene's name, trial scenes included, to its mode by exact, case-sensitive
 * comparison.
 */
#include "core/Mode.h"

namespace tv {

std::optional<Mode> ModeOfScene(std::string_view scene) {
  if (scene == "Game") return Mode::Stunts;
  if (scene == "SecondMode" || scene == "SecondModeTrial") return Mode::Racing;
  if (scene == "DerbyMode" || scene == "DerbyModeTrial") return Mode::Derby;
  if (scene == "DerbyModeOnline") return Mode::DerbyOnline;
  // Mode::Free has no scene above, so it is never returned.
  return std::nullopt;
}

}  // namespace tv
