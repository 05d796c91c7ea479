/*
 * Specialises the shared arena for one derby mode: it supplies the rules at construction, the
 * music list at start, and the one case where moving on waits for a rating prompt. The shared
 * instance is claimed on waking, and a later object does not replace it while it is set.
 */
#include "modes/derby/DerbyModeIGM.h"

#include "core/GameManager.h"
#include "core/LevelDataDerbyModeScript.h"
#include "modes/core/UIGamePlay.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/CarCamera.h"

namespace tv {

namespace {

constexpr int kRatingLevel = 4;  // the fifth arena

}  // namespace

DerbyModeIGM::DerbyModeIGM()
    : DerbyArena(ArenaRules("DerbyMode"), {"Ads_GetRocket_DerbyMode", 500}) {}

void DerbyModeIGM::Awake() {
  if (!instance) instance = this;
}

void DerbyModeIGM::Start() {
  listSoundBG = {SoundBG1, SoundBG2};
  // An unassigned clip is dropped before the base start runs, so the list may hold two, one or no
  // clips.
  std::erase(listSoundBG, nullptr);
  DerbyArena::Start();
}

bool DerbyModeIGM::HoldNextForRating() {
  if (currentLevel != kRatingLevel || KeyValueStore::GetInt(GameManager::KeyEpRateStar, 0) != 0 ||
      showRate || GameManager::Instance()->ignoreRate)
    return false;
  // While this flag stays set, a further call returns false and the prompt is not opened again.
  showRate = true;
  UIGamePlay::Instance()->ShowPopRateUs(false, 0, false);
  return true;
}

namespace {
using M = DerbyModeIGM;
[[maybe_unused]] const auto kReflect =
    DerbyArena::Describe(Reflect<M>("DerbyModeIGM")
                             .Instance([] { return M::instance.get(); })
                             .Static("instance", &M::instance)
                             .Field("SoundBG1", &M::SoundBG1)
                             .Field("SoundBG2", &M::SoundBG2));
}  // namespace

}  // namespace tv
