#include "content/audio/GameSounds.h"

#include <array>

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"
#include "platform/audio/ClipLibrary.h"

namespace tv {

namespace {
struct Recipe {
  std::string_view name;
  Synth (*make)();
  float peak;  // 0..1: music sits under the effects, so that both fit without clipping
};

constexpr std::array<Recipe, 17> kRecipes{{
    {"music_menu", MakeMenuMusic, 0.5f},
    {"music_race", MakeRaceMusic, 0.5f},
    {"music_derby", MakeDerbyMusic, 0.5f},
    {"engine", MakeEngineTone, 0.5f},
    {"coin", MakeCoin, 0.7f},
    {"click", MakeClick, 0.6f},
    {"back", MakeBack, 0.6f},
    {"crash", MakeCrash, 0.8f},
    {"explosion", MakeExplosion, 0.9f},
    {"warning", MakeWarning, 0.6f},
    {"beep", MakeBeep, 0.6f},
    {"go", MakeGo, 0.6f},
    {"rocket", MakeRocket, 0.7f},
    {"pickup", MakePickup, 0.6f},
    {"landing", MakeLanding, 0.8f},
    {"skid", MakeSkid, 0.5f},
    {"checkpoint", MakeCheckpoint, 0.6f},
}};

// Before main(), like the reflection tables: scene data may name these clips from the start.
[[maybe_unused]] const bool kDefined = [] {
  for (const Recipe& recipe : kRecipes)
    ClipLibrary::Define(std::string(recipe.name),
                        [&recipe] { return recipe.make().Normalised(recipe.peak); });
  return true;
}();
}  // namespace

std::vector<std::string_view> GameSounds::Names() {
  std::vector<std::string_view> names;
  for (const Recipe& recipe : kRecipes) names.push_back(recipe.name);
  return names;
}

}  // namespace tv
