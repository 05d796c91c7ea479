/*
 * Decides whether a level button is open, offered for a video or locked, by comparing its level
 * with the progress number stored for its mode. CallStart fills in the button and calls SetUp,
 * which sets the state that ClickLevel later acts on. A click either stores the level and has the
 * menu load the mode's scene, or requests a rewarded video. That video's callback raises the
 * stored progress, runs SetUp again and re-enters ClickLevel, so the newly unlocked level starts
 * at once.
 */
#include "frontend/menu/LevelMold.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "frontend/menu/MainMenuManager.h"
#include "frontend/menu/ModesLocksHandler.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "services/ads/AdRequest.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

namespace {

constexpr int kRacingUnlockLevel = 4;  // unlocking this stunt level or a later one opens racing

// Null for a value outside the enum, which both callers check: SetUp then takes 1 as the progress,
// and Success stores none.
const std::string* ProgressKey(ModeLevel family) {
  switch (family) {
    case ModeLevel::StuntMode:
      return &GameManager::HighLevelStunt;
    case ModeLevel::RaceMode:
      return &GameManager::HighLevelRace;
    case ModeLevel::DerbyMode:
      return &GameManager::HighLevelDerby;
  }
  return nullptr;
}

}  // namespace

void LevelMold::CallStart(int levelNumber) {
  m_Image = gameObject().GetComponent<Image>();
  level = levelNumber;
  // Derby arenas go by their index from 0, as the arena scene reads "CurrentLevel"; players
  // count them from 1.
  if (txtLevel)
    txtLevel->text = std::to_string(modeLevel == ModeLevel::DerbyMode ? level + 1 : level);
  SetUp();
}

void LevelMold::SetUp() {
  const std::string* key = ProgressKey(modeLevel);
  int h = key ? KeyValueStore::GetInt(*key, 1) : 1;
  MainMenuManager* menu = MainMenuManager::instance.get();
  // With h = 3, levels up to 3 are open, 4 offers the video and 5 onwards are padlocked.
  if (h < level) {
    bool next = level == h + 1;
    Show(imgLock, !next);
    Show(imgWatchAds, next);
    stateLevel = next ? StateLevel::WatchAds : StateLevel::Lock;
    if (txtLevel) txtLevel->gameObject().SetActive(false);
    if (m_Image && menu) m_Image->sprite = menu->sprite_LevelLock;
    return;
  }
  if (txtLevel) txtLevel->gameObject().SetActive(true);
  stateLevel = StateLevel::Unlock;
  Show(imgLock, false);
  Show(imgWatchAds, false);
  if (m_Image && menu) m_Image->sprite = menu->sprite_LevelUnlock;
  Show(imgSelected, level == h);
}

void LevelMold::ClickLevel() {
  if (stateLevel == StateLevel::WatchAds) {
    ShowAdsUnlock();
    return;
  }
  if (stateLevel != StateLevel::Unlock) return;
  KeyValueStore::SetInt(GameManager::CurrentLevel, level);

  // The stunt values are the starting point; each branch below replaces placement and loader
  // together, so the two stay matched.
  const std::string* placement = &Constant::InterAd_Start_Stunt;
  void (MainMenuManager::*load)() = &MainMenuManager::LoadScene;
  if (modeLevel == ModeLevel::RaceMode) {
    placement = &Constant::InterAd_Start_Race;
    load = &MainMenuManager::LoadRacingScene;
  } else if (modeLevel == ModeLevel::DerbyMode) {
    placement = &Constant::InterAd_Start_Derby;
    load = &MainMenuManager::LoadDerbygScene;
  }
  // Captures only the loader and looks the menu up when it runs, because the menu may be gone by
  // the time an advert hands control back.
  auto start = [load] {
    if (MainMenuManager* menu = MainMenuManager::instance.get()) (menu->*load)();
  };
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  if (!remote || remote->forceAds_startlevel <= 0)
    start();
  else
    AdRequest::Interstitial(*placement, start);
}

void LevelMold::ShowAdsUnlock() {
  // The callback tests this Ref, since the button may be destroyed while the video plays.
  Ref<LevelMold> self(this);
  AdRequest::Rewarded("Ads_Unlock_Level", [self] {
    if (self) self->Success();
  });
}

void LevelMold::Success() {
  // Progress must be stored before SetUp, which reads it back. Otherwise the state would stay
  // WatchAds and the ClickLevel below would request another video.
  if (const std::string* key = ProgressKey(modeLevel)) KeyValueStore::SetInt(*key, level);
  // The lock value is only ever raised here: 0 or 1 becomes 2, while 2 and above stay as they are.
  if (modeLevel == ModeLevel::StuntMode && level >= kRacingUnlockLevel &&
      KeyValueStore::GetInt(GameManager::ModeLocks, 0) <= 1)
    KeyValueStore::SetInt(GameManager::ModeLocks, 2);
  SetUp();
  if (ModesLocksHandler* locks = ModesLocksHandler::instance.get()) locks->checkModesLocks();
  ClickLevel();
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<LevelMold>("LevelMold")
                                           .Field("modeLevel", &LevelMold::modeLevel)
                                           .Field("txtLevel", &LevelMold::txtLevel)
                                           .Field("imgLock", &LevelMold::imgLock)
                                           .Field("imgWatchAds", &LevelMold::imgWatchAds)
                                           .Field("imgSelected", &LevelMold::imgSelected)
                                           .Field("m_Image", &LevelMold::m_Image)
                                           .Field("stateLevel", &LevelMold::stateLevel)
                                           .Field("level", &LevelMold::level)
                                           .Op("CallStart", &LevelMold::CallStart)
                                           .Op("SetUp", &LevelMold::SetUp)
                                           .Op("ClickLevel", &LevelMold::ClickLevel)
                                           .Op("ShowAdsUnlock", &LevelMold::ShowAdsUnlock);
}  // namespace

}  // namespace tv
