#include "platform/audio/ClipLibrary.h"

#include <array>
#include <map>
#include <mutex>

#include "platform/app/Engine.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MusicLoops.h"
#include "platform/audio/SoundEffects.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/Resources.h"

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
}  // namespace

std::shared_ptr<AudioClip> ClipLibrary::Get(std::string_view name) {
  static std::mutex mutex;
  // Synthesised clips by name, files by their full path (each run may have its own data).
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made;
  std::lock_guard lock(mutex);
  if (auto found = made.find(name); found != made.end()) return found->second;
  for (const Recipe& recipe : kRecipes)
    if (recipe.name == name)
      return made[std::string(recipe.name)] = std::make_shared<AudioClip>(
                 std::string(recipe.name), Mixer::kSampleRate,
                 [&recipe] { return recipe.make().Normalised(recipe.peak); });
  if (!Engine::HasCurrent()) return nullptr;
  auto file = Engine::Current().resources().Locate(name, ".wav");
  if (!file) return nullptr;
  if (auto found = made.find(file->string()); found != made.end()) return found->second;
  std::string error;
  auto clip = LoadWav(std::string(name), *file, Mixer::kSampleRate, error);
  if (!clip) {
    Engine::Current().log().Write("audio: cannot read " + file->string() + " (" + error + ")");
    return nullptr;
  }
  return made[file->string()] = clip;
}

std::vector<std::string_view> ClipLibrary::Names() {
  std::vector<std::string_view> names;
  for (const Recipe& recipe : kRecipes) names.push_back(recipe.name);
  return names;
}

}  // namespace tv
