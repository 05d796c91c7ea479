/*
 * Drives a race from the stored level to its result. Start opens the level record, spawns the
 * player and opponents held on the grid, and runs StartLights, which frees them at green.
 * FinishLine then reports cars to CheckPosition, which ends the race at the player's crossing and
 * goes to the fail panel or, through an ad request, to ShowLevelComplete's reward and unlock.
 * currentLevel selects the record throughout, so it must be settled before anything is spawned.
 */
#include "modes/race/RaceModeIGM.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/GraphicsQuality.h"
#include "core/InstanceConventions.h"
#include "core/LevelDataRaceModeScript.h"
#include "modes/core/UIGamePlay.h"
#include "modes/race/PlayerRaceScript.h"
#include "modes/replay/LevelRun.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Animator.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"
#include "services/ads/AdRequest.h"
#include "services/remote/CirroEvents.h"

namespace tv {

namespace {

constexpr int kFirstRatedLevel = 3, kSecondRatedLevel = 8;  // the next button asks for a rating

LevelRules RaceRules() {
  LevelRules rules;
  rules.pauseAd = Constant::InterAd_Pause_Race;
  rules.endgameAd = Constant::InterAd_Endgame_Race;
  rules.gameOverAd = Constant::InterAd_GameOver_Race;
  rules.rewardX3Ad = "Ads_X2Coin_RaceMode";
  rules.checkedMusic = 0.5f;
  rules.raisedDistance = 8;
  rules.raisedHeight = 4;
  return rules;
}

// Freezes only movement along Z, so the car can still settle on its wheels before the start.
void HoldOnZ(GameObject& car) {
  if (auto* body = car.GetComponent<Rigidbody>())
    body->SetConstraints(RigidbodyConstraints::FreezePositionZ);
}

// Clears every constraint, including ones the prefab brought, not just the Z hold.
void Release(const Ref<GameObject>& car) {
  if (!car) return;
  if (auto* body = car->GetComponent<Rigidbody>()) body->SetConstraints(RigidbodyConstraints::None);
}

}  // namespace

RaceModeIGM::RaceModeIGM() : LevelCore(RaceRules()) {
  currentLevel = 0;
}

void RaceModeIGM::Awake() {
  instance::FirstWins(instance, *this);
}

// Null for a number outside the list and for an entry that is empty, so callers test the result.
LevelDataRaceModeScript* RaceModeIGM::level() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(LevlesScript.size())) return nullptr;
  return LevlesScript[static_cast<size_t>(currentLevel)].get();
}

void RaceModeIGM::Start() {
  Physics::IgnoreLayerCollision(8, 10, true);
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  PickSky();
  SetControls();

  // A stored level the races do not have (an old save, a stunt level number) plays level 1.
  currentLevel = StoredLevel(0, "race level");
  if (LevelDataRaceModeScript* record = OpenLevel(LevlesScript, 1, currentLevel)) {
    record->gameObject().SetActive(true);
    // The first spawn point is the player's; SpawnOpponents takes the later ones.
    spawnPoint = record->spawnPoint.empty() ? Ref<Transform>() : record->spawnPoint.front();
    timer = record->LevelTimer;
    // Caps a stored choice beyond the list: with five vehicles, a stored 7 becomes 4.
    SpawnPlayer(std::min(KeyValueStore::GetInt("SelectedVehicle", 0),
                         static_cast<int>(PlayerVehicles.size()) - 1));
    if (Player) HoldOnZ(*Player);
    if (Player)
      LevelRun::CarSpawned(*Player, Trial ? "SecondModeTrial" : "SecondMode", currentLevel);
    SpawnOpponents(*record);
    AimAutopilot(record->transform());
  }
  // The coroutine waits first, so HideObjects below comes well before the ShowObjects at green.
  StartCoroutine(StartLights());

  HideObjects();
  ApplyStartSound();
  SetValues();
  Show(MissionFailPanel, false);
  GraphicsQuality::Apply(5, 2);
  PlayMusic();
  CirroEvents::StartLevelRaceMode(currentLevel, GameManager::Instance()->countLogin);
}

void RaceModeIGM::SpawnOpponents(LevelDataRaceModeScript& record) {
  AICar.clear();
  // Opponent i uses entry i - 1 of the prefabs, waypoints and speeds but spawn point i: opponent 1
  // takes prefab 0 and spawn point 1. The first gap in prefabs or spawn points ends the loop, so
  // later opponents are not spawned either.
  for (int i = 1; i <= record.totalAICars; ++i) {
    auto at = static_cast<size_t>(i);
    auto from = static_cast<size_t>(i - 1);
    if (from >= OpponentPlayers.size() || !OpponentPlayers[from] ||
        at >= record.spawnPoint.size() || !record.spawnPoint[at])
      break;
    Transform& start = *record.spawnPoint[at];
    GameObject* car = Instantiate(*OpponentPlayers[from], start.position(), start.rotation());
    if (auto* ai = car->GetComponent<AIDriver>()) {
      // A missing route or speed leaves the prefab's own value in place.
      if (from < record.waypoints.size() && record.waypoints[from])
        ai->waypointsContainer = record.waypoints[from]->GetComponent<WaypointContainer>();
      if (from < record.opponentSpeeds.size()) ai->maximumSpeed = record.opponentSpeeds[from];
    }
    HoldOnZ(*car);
    AICar.emplace_back(car);
  }
}

// The lights: the panel slides in, three reds one a second, then all green and the cars go.
Co RaceModeIGM::StartLights() {
  co_await Wait(1);
  Show(LightsPanel, true);
  co_await Wait(1.5);
  // Green comes after 1 + 1.5 + 3 x 1 = 5.5 s of waits. Lights past the third skip red and change
  // only at green.
  for (size_t red = 0; red < 3; ++red) {
    if (red < Lights.size() && Lights[red]) Lights[red]->sprite = RedLight;
    co_await Wait(1);
  }
  for (auto& light : Lights)
    if (light) light->sprite = GreenLight;
  ReleaseCars();
  ShowObjects();
  co_await Wait(1);
  // Starts the panel's slide; the wait that follows gives it 1.2 s before the panel is hidden.
  if (LightsPanel)
    if (auto* slide = LightsPanel->GetComponent<Animator>()) slide->SetBool("SlideDown", false);
  co_await Wait(1.2);
  Show(LightsPanel, false);
}

void RaceModeIGM::ReleaseCars() {
  Release(Player);
  for (auto& car : AICar) Release(car);
}

void RaceModeIGM::OnDisable() {
  StopAllCoroutines();
}

void RaceModeIGM::CheckPosition(int PositionNo, int type, GameObject* car) {
  // Applies to opponents too: a car that has crossed no longer takes control.
  if (car)
    if (auto* controller = car->GetComponent<CarController>()) controller->canControl = false;
  if (type != 0) return;
  // The race is over for the player whatever the place: no clock running out, no respawn or
  // lives popup over the result while the ad plays or the car rolls on.
  GameFinished = true;
  useTimer = false;
  HideObjects();
  Show(controlButtons, false);
  if (PositionNo == 0) {
    // Told before the ad is requested, so the run closes at the line and not when the ad ends.
    if (Player) LevelRun::Finished(*Player);
    ShowLevelComplete();
    return;
  }
  Show(MissionFailPanel, true);
  LevelFail();
}

void RaceModeIGM::LevelFinished() {
  LevelDataRaceModeScript* record = level();
  FinishCamera(record ? record->finishCameraTargetPosition.get() : nullptr);
  Invoke([this] { ShowLevelComplete(); }, 3);
}

void RaceModeIGM::ShowLevelComplete() {
  // The callback may come after this object is gone; the Ref lets it see that and stop, where a
  // raw pointer would dangle.
  Ref<RaceModeIGM> self(this);
  AdRequest::Interstitial(rules().endgameAd, [self] {
    RaceModeIGM* m = self.get();
    if (!m) return;
    // Already set when the player crossed the line, but not when LevelFinished led here.
    m->GameFinished = true;
    m->OpenCompletePanel();
    // A win on level 3 adds 50 and one on level 4 adds 100, before the points gathered in play.
    m->points += m->currentLevel < 4 ? 50 : 100;
    m->points += UIGamePlay::Instance()->pointsGamePlay;
    m->ShowPoints(true);
    if (m->Trial) return;
    if (m->currentLevel == m->lastLevel()) Show(m->NextBTN, false);
    m->UnlockNextLevel();
  });
}

void RaceModeIGM::UnlockNextLevel() {
  if (!UnlockNext(GameManager::HighLevelRace)) return;
  CirroEvents::MaxLevelRacingMode(currentLevel);
  CirroEvents::HightLevelRaceMode(currentLevel, GameManager::Instance()->countLogin);
  Debug::Log("MaxLevel_RacingMode:" + std::to_string(currentLevel));
}

bool RaceModeIGM::HoldNextForRating() {
  // Asks on levels 3 and 8 only, and not once a rating above 4 is stored. showRate is set with the
  // popup, so the next call returns false.
  if ((currentLevel != kFirstRatedLevel && currentLevel != kSecondRatedLevel) ||
      KeyValueStore::GetInt(GameManager::KeyStar, 0) > 4 || showRate ||
      GameManager::Instance()->ignoreRate)
    return false;
  showRate = true;
  UIGamePlay::Instance()->ShowPopRateUs(true, 0, false);
  return true;
}

bool RaceModeIGM::CanResetCar() const {
  return !GameFinished && Player && Player->GetComponent<PlayerRaceScript>();
}

void RaceModeIGM::RespawnPlayer() {
  // Respawn itself takes the life and refuses once the race is finished.
  if (Player)
    if (auto* car = Player->GetComponent<PlayerRaceScript>()) car->Respawn();
}

void RaceModeIGM::SkipBtn() {
  LevelDataRaceModeScript* record = level();
  EndIntro(record ? record->CameraPosition.get() : nullptr);
}

namespace {
using M = RaceModeIGM;
[[maybe_unused]] const auto kReflect =
    LevelCore::Describe(Reflect<M>("RaceModeIGM").Instance([] { return M::instance.get(); }))
        .Field("LevlesScript", &M::LevlesScript)
        .Field("OpponentPlayers", &M::OpponentPlayers)
        .Field("controlButtons", &M::controlButtons)
        .Field("Lights", &M::Lights)
        .Field("GreenLight", &M::GreenLight)
        .Field("RedLight", &M::RedLight)
        .Field("LightsPanel", &M::LightsPanel)
        .Field("Trial", &M::Trial)
        .Field("AICar", &M::AICar)
        .Op("CheckPosition", &M::CheckPosition)
        .Op("LevelFinished", &M::LevelFinished)
        .Op("SkipBtn", &M::SkipBtn);
}  // namespace

}  // namespace tv
