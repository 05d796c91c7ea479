/*
 * Drives a stunt level from loading to reward on top of LevelCore. Start opens the stored level,
 * spawns the car and mounts the camera for the intro, and SkipBtn hands control to the player.
 * PlayerScript reports the finish through LevelFinished, which unlocks the next level at once and
 * opens the complete panel after a delay and an ad request. From there AfterReward and
 * QuickNextLevel choose what follows. Most steps find their level record through currentLevel, so
 * it has to be set before them.
 */
#include "modes/stunt/IngameManager.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/GraphicsQuality.h"
#include "core/LevelDataScript.h"
#include "core/StoredIndex.h"
#include "modes/core/UIGamePlay.h"
#include "modes/replay/LevelRun.h"
#include "modes/stunt/PlayerScript.h"
#include "modes/stunt/pathFollow.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/WaypointContainer.h"
#include "services/ads/AdRequest.h"
#include "services/remote/CirroEvents.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

namespace {

constexpr int kLastIntroAimedLevel = 15;  // from 16 on the intro camera looks down instead

// The stunt mode's settings for LevelCore, handed over by the constructor; a rule not set here
// keeps its LevelRules default.
LevelRules StuntRules() {
  LevelRules rules;
  rules.pauseAd = Constant::InterAd_Pause_Stunt;
  rules.endgameAd = Constant::InterAd_Endgame_Stunt;
  rules.gameOverAd = Constant::InterAd_GameOver_Stunt;
  rules.rewardX3Ad = "Ads_X2Coin";
  rules.extraTimeAd = "Ads_AddTime_Gameplay";
  rules.extraTimeLog = "Get time success";
  rules.cameraLog = "cam angle change";
  rules.untimedUpTo = 3;
  rules.checkedMusic = 0.5f;
  rules.resumeReapplies = true;
  rules.raisedDistance = 4;
  rules.raisedHeight = 5;
  return rules;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

IngameManager::IngameManager() : Singleton(StuntRules()) {}

// Gives null for a number outside the list as well as for an empty entry, so callers test the
// result. With 21 entries, 0 to 20 are in range.
LevelDataScript* IngameManager::level() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(LevlesScript.size())) return nullptr;
  return LevlesScript[static_cast<size_t>(currentLevel)].get();
}

// Graphics by the player's choice ("auto": by the device's memory), and a sky the player has:
// the two free ones or any bought.
void IngameManager::DressScene() {
  GraphicsQuality::Apply(4, 2);
  // A memory reading of exactly 1024 still gets the shorter view of 300.
  if (carCamerascript)
    if (auto* camera = carCamerascript->gameObject().GetComponent<Camera>())
      camera->farClipPlane = Device::state().systemMemorySize > 1024 ? 500.0f : 300.0f;
  PickSky();
}

// The order matters: the level is opened before the car is spawned, so that spawnPoint is already
// the record's, and the intro comes after both because it needs the level record and takes driving
// away.
void IngameManager::Start() {
  DressScene();
  // Time scale and volume are set globally, so values left by an earlier scene are overwritten
  // here.
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  PlayMusic();
  SetControls();

  currentLevel = StoredLevel(1, "stunt level");
  // The record can be null; the level then keeps the spawn point and timer it already had.
  LevelDataScript* record = OpenLevel(LevlesScript, 1, currentLevel);
  if (record) {
    record->gameObject().SetActive(true);
    spawnPoint = record->spawnPoint;
    timer = record->LevelTimer;
  }
  // One key per level, such as "TrackingLevelCPA_7", makes LevelUp go out only the first time that
  // level is reached. Its second argument is true while the session count is 1, which is also the
  // value assumed when none is stored.
  std::string reached = "TrackingLevelCPA_" + std::to_string(currentLevel);
  if (KeyValueStore::GetInt(reached, 0) == 0) {
    KeyValueStore::SetInt(reached, 1);
    CirroEvents::LevelUp(currentLevel, KeyValueStore::GetInt("CPA_COUNT_SESSION", 1) == 1);
  }

  // The allowed range is the list of cars: with 5 cars, 0 to 4.
  SpawnPlayer(StoredIndex(KeyValueStore::GetInt("SelectedVehicle", 0), 0,
                          static_cast<int>(PlayerVehicles.size()) - 1, "car"));
  if (Player) LevelRun::CarSpawned(*Player, "Game", currentLevel);
  if (record) AimAutopilot(record->transform());

  HideObjects();
  ShowEnviornment();
  ApplyStartSound();
  SetValues();
  Show(MissionFailPanel, false);
  Show(loadingScreen, false);
  SetupCamera();
  CirroEvents::LevelStart(currentLevel);
  CirroEvents::StartLevelStuntMode(GameManager::Instance()->countLogin, currentLevel);
}

void IngameManager::LateUpdate() {
  // Before the finish this does nothing; afterwards it turns the camera towards the car every
  // frame.
  if (!GameFinished || !carCamerascript || !Player) return;
  Transform& camera = carCamerascript->transform();
  Vector3 look = Player->transform().position() - camera.position();
  // When camera and car almost coincide there is no usable direction, so the last rotation stays.
  if (look.magnitude() > 0.01f) camera.SetRotation(Quaternion::LookRotation(look, Vector3::up()));
}

// PlayerScript's winGame flag keeps it from calling this twice. Only the panel waits 3 seconds;
// the unlock and the events do not depend on it being reached.
void IngameManager::LevelFinished() {
  LevelDataScript* record = level();
  FinishCamera(record ? record->finishCameraTargetPosition.get() : nullptr);
  if (Player) LevelRun::Finished(*Player);
  Invoke([this] { ShowLevelComplete(); }, 3);
  UnlockNextLevel();
  CirroEvents::LevelFinish(currentLevel);
  CirroEvents::LevelStuntModeCompleted(GameManager::Instance()->countLogin, currentLevel);
}

void IngameManager::UnlockNextLevel() {
  // A false result ends here, so the unlock events are sent only when UnlockNext reports true.
  if (!UnlockNext(GameManager::HighLevelStunt)) return;
  CirroEvents::UnlockLevel(currentLevel);
  CirroEvents::MaxLevelStuntMode(currentLevel);
  CirroEvents::HightLevelStuntMode(currentLevel, GameManager::Instance()->countLogin);
  Debug::Log("MaxLevel_StuntMode:" + std::to_string(currentLevel));
}

void IngameManager::ShowLevelComplete() {
  // The ad's callback may run after this manager is gone, so it captures a Ref and checks it
  // instead of using `this`.
  Ref<IngameManager> self(this);
  AdRequest::Interstitial(rules().endgameAd, [self] {
    IngameManager* m = self.get();
    if (!m) return;
    // Storing 2 makes this test fail next time, so the unlock dialogue appears once, after the
    // first win at level 4 or higher.
    if (m->currentLevel > 3 && KeyValueStore::GetInt(GameManager::ModeLocks, 0) <= 1) {
      KeyValueStore::SetInt(GameManager::ModeLocks, 2);
      Show(m->modeDialogue, true);
      SetText(m->textUnlockMode, "NEW MODE RACING UNLOCKED!");
    }
    m->OpenCompletePanel();
    m->CalculatePoints();
    bool last = m->currentLevel == m->lastLevel();
    if (last) Show(m->NextBTN, false);
    // With 20 levels the quick-next button shows on 4 to 19: not on the first three, nor on the
    // last.
    Show(m->buttonBot_QuickNext, m->currentLevel > 3 && !last);
  });
}

void IngameManager::CalculatePoints() {
  // Level 2 with 120 points from play adds 250 + 120 = 370; level 8 would add 620.
  points += currentLevel <= 3 ? 250 : 500;
  points += UIGamePlay::Instance()->pointsGamePlay;
  ShowPoints(false);
}

void IngameManager::AfterReward() {
  // The very first win of level 1 goes straight back to the menu, to show the player around.
  if (!KeyValueStore::HasKey(GameManager::FirstOpen_Win) &&
      KeyValueStore::GetInt(GameManager::CountWinGame, 0) == 1 && currentLevel == 1) {
    // The test above asks only whether this key exists, so writing it makes the detour happen
    // once.
    KeyValueStore::SetInt(GameManager::FirstOpen_Win, 1);
    Invoke([this] { LoadScene(1); }, 2);
    return;
  }
  Show(buttonBot2, true);
  CheckShowRate();
}

void IngameManager::QuickNextLevel() {
  // The points and the next level are stored before the restart, so they are in place when the
  // scene loads again. Finishing level 6 stores 7.
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + points);
  KeyValueStore::SetInt(GameManager::CurrentLevel, currentLevel + 1);
  RestartLevel();
  CirroEvents::ClickQuickNext();
}

void IngameManager::CheckShowRate() {
  // Three things end the check: more than 4 stored stars, a prompt already shown by this manager,
  // or the game-wide ignoreRate flag.
  if (KeyValueStore::GetInt(GameManager::KeyStar, 0) > 4 || showRate ||
      GameManager::Instance()->ignoreRate)
    return;
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  // Without a remote configuration the reward screen belongs to level 3.
  int rateLevel = remote ? remote->level_rate : 3;
  // The stored key limits the reward screen to one showing. This path returns without the rating
  // prompt, which CloseRewardRate opens later.
  if (rateLevel == currentLevel && !KeyValueStore::HasKey("RewardRate")) {
    KeyValueStore::SetInt("RewardRate", 1);
    Show(canvasNormal, false);
    Show(mainCam, false);
    Show(Player, false);
    if (LevelDataScript* record = level()) record->gameObject().SetActive(false);
    Show(canvasRewardRate, true);
    return;
  }
  if (currentLevel == 6 || currentLevel == 10 || currentLevel == 15 || currentLevel == 20) {
    showRate = true;
    UIGamePlay::Instance()->ShowPopRateUs(false, currentLevel, false);
  }
}

// Marks car 1 in the store and selects it; Start reads the selection when a level next loads.
void IngameManager::RewardLv1() {
  KeyValueStore::SetInt("car1", 1);
  KeyValueStore::SetInt("SelectedVehicle", 1);
}

void IngameManager::CloseRewardRate() {
  Show(canvasRewardRate, false);
  Show(canvasNormal, true);
  Show(mainCam, true);
  RewardLv1();
  showRate = true;
  UIGamePlay::Instance()->ShowPopRateUs(false, currentLevel, false);
}

void IngameManager::RespawnPlayer() {
  if (Player)
    if (auto* car = Player->GetComponent<PlayerScript>()) car->Respawn();
}

namespace {
// The intro camera's aim: the world position of a waypoint of the flight, taken as a direction.
void Aim(CarCamera& camera, LevelDataScript& record, int index) {
  // The mount, its flight and the route may each be absent, and the camera then keeps its
  // rotation.
  Transform* mount = record.CameraPosition.get();
  auto* flight = mount ? mount->gameObject().GetComponent<pathFollow>() : nullptr;
  auto* route = flight && flight->PathGroup
                    ? flight->PathGroup->gameObject().GetComponent<WaypointContainer>()
                    : nullptr;
  // An index past the end yields no point: a route of 4 accepts 0 to 3.
  Transform* point = route && index < route->count() ? route->At(index) : nullptr;
  // A waypoint at the world origin gives no direction to look in.
  if (point && point->position().magnitude() > 0.001f)
    camera.transform().SetRotation(Quaternion::LookRotation(point->position()));
}
}  // namespace

void IngameManager::ShowEnviornment() {
  LevelDataScript* record = level();
  // Leaving here skips the intro altogether, so driving is not taken away either.
  if (!carCamerascript || !record || !record->CameraPosition) return;
  // The follow script is switched off so that it does not compete with the flight for the camera's
  // pose.
  carCamerascript->SetEnabled(false);
  // The car waits for the flight to end: the timer has not started yet.
  AllowDriving(false);
  Show(SkipButton, true);
  Transform& camera = carCamerascript->transform();
  // As a child at local zero, the camera sits exactly on the mount and travels with it.
  camera.SetParent(record->CameraPosition.get(), false);
  camera.localPosition = Vector3::zero();
  // Levels up to 15 look towards waypoint 1; from 16 on the view is a fixed 35-degree tilt.
  if (currentLevel <= kLastIntroAimedLevel)
    Aim(*carCamerascript, *record, 1);
  else
    BackCameraStart();
}

void IngameManager::ChangeTargetPosCamera(int index) {
  if (carCamerascript)
    if (LevelDataScript* record = level()) Aim(*carCamerascript, *record, index);
}

void IngameManager::BackCameraStart() {
  // The tilt is relative to the mount, so the view still turns with the flight.
  if (carCamerascript) carCamerascript->transform().localRotation = Quaternion::Euler(35, 0, 0);
}

void IngameManager::SkipBtn() {
  // A flight that ends after the finish must not bring the driving controls back.
  if (GameFinished) return;
  AllowDriving(true);
  LevelDataScript* record = level();
  EndIntro(record ? record->CameraPosition.get() : nullptr);
  // A missing key counts as 0, so the tutorial shows until something stores another value.
  if (KeyValueStore::GetInt(GameManager::TutShow, 0) == 0) Show(tutoObjects, true);
}

void IngameManager::ownadClick() {
  Show(ownAd, false);
}

void IngameManager::ownadCloseClick() {
  Show(ownAd, false);
}

namespace {
using M = IngameManager;
// LevelCore::Describe adds the shared members first, and this class chains its own onto the
// result.
[[maybe_unused]] const auto kReflect =
    LevelCore::Describe(Reflect<M>("IngameManager").Instance([] { return M::Instance(); }))
        .Field("tutoObjects", &M::tutoObjects)
        .Field("modeDialogue", &M::modeDialogue)
        .Field("textUnlockMode", &M::textUnlockMode)
        .Field("ownAd", &M::ownAd)
        .Field("carCamObj", &M::carCamObj)
        .Field("LevlesScript", &M::LevlesScript)
        .Field("buttonBot_QuickNext", &M::buttonBot_QuickNext)
        .Field("canvasNormal", &M::canvasNormal)
        .Field("canvasRewardRate", &M::canvasRewardRate)
        .Field("mainCam", &M::mainCam)
        .Op("LevelFinished", &M::LevelFinished)
        .Op("SkipBtn", &M::SkipBtn)
        .Op("ChangeTargetPosCamera", &M::ChangeTargetPosCamera)
        .Op("BackCameraStart", &M::BackCameraStart)
        .Op("QuickNextLevel", &M::QuickNextLevel)
        .Op("CloseRewardRate", &M::CloseRewardRate)
        .Op("RewardLv1", &M::RewardLv1)
        .Op("ownadClick", &M::ownadClick)
        .Op("ownadCloseClick", &M::ownadCloseClick);
}  // namespace

}  // namespace tv
