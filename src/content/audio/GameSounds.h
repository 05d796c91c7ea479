#pragma once

#include <string_view>
#include <vector>

namespace tv {

// The game's own clips, synthesised in code and defined in the clip library before main():
// music loops ("music_menu", "music_race", "music_derby"), the engine tone ("engine", a
// seamless loop at 80 Hz for pitch 1, which EngineSound plays) and effects ("coin", "click",
// "back", "crash", "explosion", "warning", "beep", "go", "rocket", "pickup", "landing",
// "checkpoint", and the "skid" loop; CarFeedback plays "crash", "landing", "skid" and
// "checkpoint").
struct GameSounds {
  static std::vector<std::string_view> Names();
};

}  // namespace tv
