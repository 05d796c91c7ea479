#include "modes/stunt/IngameManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/LevelDataScript.h"
#include "core/StoredIndex.h"
#include "modes/shared/AdRequest.h"
#include "modes/shared/MissionComplete.h"
#include "modes/shared/SkyChoice.h"
#include "modes/shared/TimeFinished.h"
#include "modes/shared/UIGamePlay.h"
#include "modes/stunt/PlayerScript.h"
#include "modes/stunt/pathFollow.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WaypointContainer.h"
#include "services/remote/CirroEvents.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

namespace {

constexpr float kNormalDistance = 2.8f, kNormalHeight = 1.6f;
constexpr float kFarDistance = 8, kFarHeight = 4;
constexpr float kRaisedDistance = 4, kRaisedHeight = 5;
constexpr int kLastIntroAimedLevel = 15;  // from 16 on the intro camera looks down instead

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void SetVolume(const Ref<AudioSource>& source, float volume) {
  if (source) source->volume = volume;
}

}  // namespace

LevelDataScript* IngameManager::level() const {
  if (currentLevel < 0 || currentLevel > lastLevel()) return nullptr;
  return LevlesScript[static_cast<size_t>(currentLevel)].get();
}

// Graphics by the device's memory, and a sky the player has: the two free ones or any bought.
void IngameManager::DressScene() {
  bool roomy = Device::state().systemMemorySize > 1024;
  QualitySettings::SetQualityLevel(roomy ? 4 : 2);
  if (carCamerascript)
    if (auto* camera = carCamerascript->gameObject().GetComponent<Camera>())
      camera->farClipPlane = roomy ? 500.0f : 300.0f;
  if (auto sky = SkyChoice::Pick(Skyboxes)) currentSkybox = sky;
}

void IngameManager::Start() {
  DressScene();
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  if (BackGroundMusic && !listSoundBG.empty()) {
    BackGroundMusic->clip = listSoundBG[static_cast<size_t>(
        Engine::Current().random().Range(0, static_cast<int>(listSoundBG.size())))];
    BackGroundMusic->Play();
  }
  SetControls();

  currentLevel = StoredIndex(KeyValueStore::GetInt(GameManager::CurrentLevel, 1), 1,
                             std::max(lastLevel(), 1), "stunt level");
  LevelDataScript* record = level();
  if (record) {
    record->gameObject().SetActive(true);
    spawnPoint = record->spawnPoint;
    timer = record->LevelTimer;
  }
  std::string reached = "TrackingLevelCPA_" + std::to_string(currentLevel);
  if (KeyValueStore::GetInt(reached, 0) == 0) {
    KeyValueStore::SetInt(reached, 1);
    CirroEvents::LevelUp(currentLevel, KeyValueStore::GetInt("CPA_COUNT_SESSION", 1) == 1);
  }

  int car = StoredIndex(KeyValueStore::GetInt("SelectedVehicle", 0), 0,
                        static_cast<int>(PlayerVehicles.size()) - 1, "car");
  if (spawnPoint && car < static_cast<int>(PlayerVehicles.size()) &&
      PlayerVehicles[static_cast<size_t>(car)]) {
    Player = Instantiate(*PlayerVehicles[static_cast<size_t>(car)], spawnPoint->position(),
                         spawnPoint->rotation());
    if (carCamerascript) carCamerascript->target = &Player->transform();
  }
  // A bot or a test may let the car drive itself: along this level's road.
  if (auto* plan = static_cast<AutopilotPlan*>(Engine::Current().world().FindBehaviour(
          [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
      plan && Player && record) {
    plan->car = Player;
    if (Transform* route = record->transform().Find("Route"))
      plan->route = route->gameObject().GetComponent<WaypointContainer>();
  }

  HideObjects();
  ShowEnviornment();
  // A fresh install starts here, before the menu has ever opened: its music plays too.
  GameManager::StoreFirstStartDefaults();
  CheckSound();
  int sound = KeyValueStore::GetInt("SoundControl", 0);
  if (sound == 1 || sound == 0) {
    SetVolume(BackGroundMusic, sound ? 0.8f : 0);
    SetVolume(ButtonClickSound, static_cast<float>(sound));
    SetVolume(ButtonBackSound, static_cast<float>(sound));
    SoundIcons(sound == 1);
  }
  SetValues();
  Show(MissionFailPanel, false);
  Show(loadingScreen, false);
  SetupCamera();
  CirroEvents::LevelStart(currentLevel);
  CirroEvents::StartLevelStuntMode(GameManager::Instance()->countLogin, currentLevel);
}

void IngameManager::Update() {
  if (Rotateskybox && currentSkybox)
    currentSkybox->SetFloat("_Rotation", static_cast<float>(Time::time()) * skyboxRotationSpeed);
  CalculateTime();
}

void IngameManager::LateUpdate() {
  if (!GameFinished || !carCamerascript || !Player) return;
  Transform& camera = carCamerascript->transform();
  Vector3 look = Player->transform().position() - camera.position();
  if (look.magnitude() > 0.01f) camera.SetRotation(Quaternion::LookRotation(look, Vector3::up()));
}

void IngameManager::CalculateTime() {
  if (!useTimer || GameFinished) return;
  if (currentLevel <= 3) {
    SetText(TimeShow, "UNLIMITED");
    return;
  }
  timer -= Time::deltaTime();
  minutes = static_cast<int>(timer / 60);
  seconds = static_cast<int>(std::fmod(timer, 60.0f));
  char shown[32];
  std::snprintf(shown, sizeof shown, "%02d:%02d", std::max(minutes, 0), std::max(seconds, 0));
  SetText(TimeShow, shown);
  if (timer <= 0) {
    if (timeFinishedPanel) {
      timeFinishedPanel->SetActive(true);
      if (auto* countdown = timeFinishedPanel->GetComponent<TimeFinished>()) countdown->CallStart();
    }
    useTimer = false;
    HideObjects();
    Freeze(true);
    Time::SetTimeScale(0);
    return;
  }
  if (!TimeShow) return;
  if (minutes == 0 && seconds <= 14) {
    if (TimeShow->color != Color::red()) TimeShow->color = Color::red();
    return;
  }
  if (timer > 15 && TimeShow->color != Color::green()) TimeShow->color = Color::green();
}

void IngameManager::LevelFinished() {
  if (LevelDataScript* record = level(); record && carCamerascript) {
    carCamerascript->SetEnabled(false);
    if (Transform* pose = record->finishCameraTargetPosition.get()) {
      carCamerascript->transform().SetPosition(pose->position());
      carCamerascript->transform().SetRotation(pose->rotation());
    }
  }
  GameFinished = true;
  Show(MissionFailPanel, false);
  HideObjects();
  Invoke([this] { ShowLevelComplete(); }, 3);
  UnlockNextLevel();
  CirroEvents::LevelFinish(currentLevel);
  CirroEvents::LevelStuntModeCompleted(GameManager::Instance()->countLogin, currentLevel);
}

void IngameManager::UnlockNextLevel() {
  if (currentLevel == lastLevel() ||
      KeyValueStore::GetInt(GameManager::HighLevelStunt, 0) >= currentLevel + 1)
    return;
  KeyValueStore::SetInt(GameManager::HighLevelStunt, currentLevel + 1);
  CirroEvents::UnlockLevel(currentLevel);
  CirroEvents::MaxLevelStuntMode(currentLevel);
  CirroEvents::HightLevelStuntMode(currentLevel, GameManager::Instance()->countLogin);
  Debug::Log("MaxLevel_StuntMode:" + std::to_string(currentLevel));
}

void IngameManager::ShowLevelComplete() {
  Ref<IngameManager> self(this);
  AdRequest::Interstitial(Constant::InterAd_Endgame_Stunt, [self] {
    IngameManager* m = self.get();
    if (!m) return;
    if (m->currentLevel > 3 && KeyValueStore::GetInt(GameManager::ModeLocks, 0) <= 1) {
      KeyValueStore::SetInt(GameManager::ModeLocks, 2);
      Show(m->modeDialogue, true);
      SetText(m->textUnlockMode, "NEW MODE RACING UNLOCKED!");
    }
    Show(m->MissionCompletePanel, true);
    if (m->MissionCompletePanel)
      if (auto* popup = m->MissionCompletePanel->GetComponent<MissionComplete>())
        popup->CallStart();
    GameManager::Instance()->IncreaseCountWinGame();
    m->useTimer = false;
    m->CalculatePoints();
    if (m->currentLevel == m->lastLevel()) Show(m->NextBTN, false);
    Show(m->buttonBot_QuickNext, m->currentLevel > 3);
  });
}

void IngameManager::CalculatePoints() {
  points += currentLevel <= 3 ? 250 : 500;
  points += UIGamePlay::Instance()->pointsGamePlay;
  SetText(TotalPoints, std::to_string(KeyValueStore::GetInt(GameManager::TotalPoint, 0)));
  SetText(currentPoints, std::to_string(points));
  SetText(txtPointsX3, std::to_string(points * 3));
}

void IngameManager::CollectReward() {
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + points);
  UIGamePlay::Instance()->EffectCoinReward(0, points);
  Show(buttonBot1, false);
  AfterReward();
}

void IngameManager::WatchAdsX2Reward() {
  Ref<IngameManager> self(this);
  AdRequest::Rewarded("Ads_X2Coin", [self] {
    IngameManager* m = self.get();
    if (!m) return;
    KeyValueStore::SetInt(GameManager::TotalPoint,
                          KeyValueStore::GetInt(GameManager::TotalPoint, 0) + m->points * 3);
    UIGamePlay::Instance()->EffectCoinReward(1, m->points * 3);
    if (m->MissionCompletePanel)
      if (auto* popup = m->MissionCompletePanel->GetComponent<MissionComplete>())
        popup->EndCountDown();
    Show(m->buttonBot1, false);
    m->AfterReward();
  });
}

void IngameManager::AfterReward() {
  // The very first win of level 1 goes straight back to the menu, to show the player around.
  if (!KeyValueStore::HasKey(GameManager::FirstOpen_Win) &&
      KeyValueStore::GetInt(GameManager::CountWinGame, 0) == 1 && currentLevel == 1) {
    KeyValueStore::SetInt(GameManager::FirstOpen_Win, 1);
    Invoke([this] { LoadScene(1); }, 2);
    return;
  }
  Show(buttonBot2, true);
  CheckShowRate();
}

void IngameManager::QuickNextLevel() {
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + points);
  KeyValueStore::SetInt(GameManager::CurrentLevel, currentLevel + 1);
  RestartLevel();
  CirroEvents::ClickQuickNext();
}

void IngameManager::CheckShowRate() {
  if (KeyValueStore::GetInt(GameManager::KeyStar, 0) > 4 || showRate ||
      GameManager::Instance()->ignoreRate)
    return;
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  int rateLevel = remote ? remote->level_rate : 3;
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

void IngameManager::RestartLevel() {
  Show(loadingScreen, true);
  const SceneInfo* scene = Engine::Current().scenes().active();
  SceneManager::LoadScene(scene ? scene->buildIndex : 2);
}

void IngameManager::NextLevel() {
  KeyValueStore::SetInt(GameManager::CurrentLevel, currentLevel + 1);
  RestartLevel();
}

void IngameManager::CallNextLevel() {
  NextLevel();
}

void IngameManager::modeSelectionClick() {
  LoadScene(1);
}

void IngameManager::LoadScene(const std::string& name) {
  Show(loadingScreen, true);
  SceneManager::LoadScene(name);
}

void IngameManager::LoadScene(int index) {
  Show(loadingScreen, true);
  SceneManager::LoadScene(index);
}

void IngameManager::ExtraTimeBTN() {
  Ref<IngameManager> self(this);
  AdRequest::Rewarded("Ads_AddTime_Gameplay", [self] {
    IngameManager* m = self.get();
    if (!m) return;
    Debug::Log("Get time success");
    Time::SetTimeScale(1);
    m->ShowObjects();
    m->useTimer = true;
    m->timer += 60;
    m->Freeze(false);
    Show(m->timeFinishedPanel, false);
  });
}

void IngameManager::LevelFail() {
  AdRequest::Interstitial(Constant::InterAd_GameOver_Stunt, [] { Time::SetTimeScale(1); });
}

void IngameManager::ResetCar() {
  UIGamePlay& hud = *UIGamePlay::Instance();
  if (!hud.CheckLife()) {
    hud.ShowPopupLiveButton();
    return;
  }
  if (Player)
    if (auto* car = Player->GetComponent<PlayerScript>()) car->Respawn();
}

void IngameManager::LifeLost() {
  useTimer = false;
  HideObjects();
  Freeze(true);
  Time::SetTimeScale(0);
}

void IngameManager::ExtraLifeSuccess() {
  ShowObjects();
  useTimer = true;
  Freeze(false);
  if (Player)
    if (auto* car = Player->GetComponent<PlayerScript>()) car->Respawn();
}

void IngameManager::LevelFailLives() {
  Ref<GameObject> fail = MissionFailPanel;
  AdRequest::Interstitial(Constant::InterAd_GameOver_Stunt, [fail] {
    Time::SetTimeScale(1);
    Show(fail, true);
  });
}

void IngameManager::PauseButton(GameObject* panel) {
  Ref<IngameManager> self(this);
  Ref<GameObject> shown(panel);
  auto pause = [self, shown] {
    if (!self) return;
    AudioListener::SetVolume(0);
    Show(shown, true);
    self->HideObjects();
    Time::SetTimeScale(0);
  };
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  if (remote && remote->forceAds_pause > 0)
    AdRequest::Interstitial(Constant::InterAd_Pause_Stunt, pause);
  else
    pause();
}

void IngameManager::ResumeButton(GameObject* panel) {
  Time::SetTimeScale(1);
  if (panel) panel->SetActive(false);
  AudioListener::SetVolume(1);
  ShowObjects();
  SetControls();
  CheckSound();
}

void IngameManager::Freeze(bool frozen) {
  if (!Player) return;
  if (auto* body = Player->GetComponent<Rigidbody>()) body->SetKinematic(frozen);
}

void IngameManager::HideObjects() {
  for (auto& item : OptionalItems) Show(item, false);
  VehicleSettings::SetUseSteeringWheel(false);
}

void IngameManager::ShowObjects() {
  for (auto& item : OptionalItems) Show(item, true);
  if (useSteeringWheel) VehicleSettings::SetUseSteeringWheel(true);
}

void IngameManager::SetControls() {
  int controls = KeyValueStore::GetInt("Controls", 0);
  if (controls == 1) {
    VehicleSettings::SetUseAccelerometer(false);
    VehicleSettings::SetUseSteeringWheel(true);
    useSteeringWheel = true;
  } else {
    VehicleSettings::SetUseSteeringWheel(false);
    VehicleSettings::SetUseAccelerometer(controls == 2);
    useSteeringWheel = false;
  }
}

void IngameManager::Highlight(int scheme) {
  auto paint = [this](const Ref<Image>& image, bool chosen) {
    if (image) image->color = chosen ? colorSelect : colorUnSelect;
  };
  paint(ButtonsControlIMG, scheme != 1 && scheme != 2);
  paint(SteeringControlsIMG, scheme == 1);
  paint(TiltControlsIMG, scheme == 2);
}

void IngameManager::SetButtonControls() {
  KeyValueStore::SetInt("Controls", 0);
  Highlight(0);
}

void IngameManager::SetSteeringControls() {
  KeyValueStore::SetInt("Controls", 1);
  Highlight(1);
}

void IngameManager::SettiltControls() {
  KeyValueStore::SetInt("Controls", 2);
  Highlight(2);
}

void IngameManager::SetValues() {
  Highlight(KeyValueStore::GetInt("Controls", 0));
}

void IngameManager::SoundIcons(bool on) {
  Show(ImgSoundOn, on);
  Show(ImgSoundOff, !on);
}

void IngameManager::CheckSound() {
  int sound = KeyValueStore::GetInt("SoundControl", 0);
  if (sound != 0 && sound != 1) return;
  SetVolume(BackGroundMusic, sound ? 0.5f : 0);
  SetVolume(ButtonClickSound, static_cast<float>(sound));
  SetVolume(ButtonBackSound, static_cast<float>(sound));
}

void IngameManager::ControlSound() {
  bool on = KeyValueStore::GetInt("SoundControl", 0) == 0;
  KeyValueStore::SetInt("SoundControl", on ? 1 : 0);
  SoundIcons(on);
  SetVolume(BackGroundMusic, on ? 0.8f : 0);
  SetVolume(ButtonClickSound, on ? 1.0f : 0);
  SetVolume(ButtonBackSound, on ? 1.0f : 0);
}

void IngameManager::SetCamera(float distance, float height) {
  if (!carCamerascript) return;
  carCamerascript->distance = distance;
  carCamerascript->height = height;
}

void IngameManager::SetupCamera() {
  camAngle = true;
  SetCamera(kNormalDistance, kNormalHeight);
}

void IngameManager::camAngleChange() {
  Debug::Log("cam angle change");
  bool wasNear = camAngle;
  camAngle = !camAngle;
  if (wasNear)
    SetCamera(kFarDistance, kFarHeight);
  else
    SetCamera(kNormalDistance, kNormalHeight);
}

void IngameManager::FixCameraUp(bool start) {
  if (start && !fixcamUp) {
    fixcamUp = true;
    SetCamera(kRaisedDistance, kRaisedHeight);
  } else if (!start && fixcamUp) {
    fixcamUp = false;
    SetCamera(kNormalDistance, kNormalHeight);
  }
}

namespace {
// The intro camera's aim: the world position of a waypoint of the flight, taken as a direction.
void Aim(CarCamera& camera, LevelDataScript& record, int index) {
  Transform* mount = record.CameraPosition.get();
  auto* flight = mount ? mount->gameObject().GetComponent<pathFollow>() : nullptr;
  auto* route = flight && flight->PathGroup
                    ? flight->PathGroup->gameObject().GetComponent<WaypointContainer>()
                    : nullptr;
  Transform* point = route && index < route->count() ? route->At(index) : nullptr;
  if (point && point->position().magnitude() > 0.001f)
    camera.transform().SetRotation(Quaternion::LookRotation(point->position()));
}
}  // namespace

void IngameManager::ShowEnviornment() {
  LevelDataScript* record = level();
  if (!carCamerascript || !record || !record->CameraPosition) return;
  carCamerascript->SetEnabled(false);
  Show(SkipButton, true);
  Transform& camera = carCamerascript->transform();
  camera.SetParent(record->CameraPosition.get(), false);
  camera.localPosition = Vector3::zero();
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
  if (carCamerascript) carCamerascript->transform().localRotation = Quaternion::Euler(35, 0, 0);
}

void IngameManager::SkipBtn() {
  if (carCamerascript) {
    carCamerascript->transform().SetParent(nullptr);
    carCamerascript->SetEnabled(true);
  }
  Show(SkipButton, false);
  ShowObjects();
  useTimer = true;
  if (LevelDataScript* record = level())
    if (Transform* mount = record->CameraPosition.get()) mount->gameObject().SetActive(false);
  if (KeyValueStore::GetInt(GameManager::TutShow, 0) == 0) Show(tutoObjects, true);
}

void IngameManager::ActivatePanel(GameObject* panel) {
  if (panel) panel->SetActive(true);
}

void IngameManager::DeactivatePanel(GameObject* panel) {
  if (panel) panel->SetActive(false);
}

void IngameManager::playButtonSound() {
  if (ButtonClickSound) ButtonClickSound->Play();
}

void IngameManager::playButtonBackSound() {
  if (ButtonBackSound) ButtonBackSound->Play();
}

void IngameManager::ownadClick() {
  Show(ownAd, false);
}

void IngameManager::ownadCloseClick() {
  Show(ownAd, false);
}

namespace {
using M = IngameManager;
[[maybe_unused]] const auto kReflect =
    Reflect<M>("IngameManager")
        .Instance([] { return M::Instance(); })
        .Field("loadingScreen", &M::loadingScreen)
        .Field("tutoObjects", &M::tutoObjects)
        .Field("modeDialogue", &M::modeDialogue)
        .Field("textUnlockMode", &M::textUnlockMode)
        .Field("ownAd", &M::ownAd)
        .Field("carCamObj", &M::carCamObj)
        .Field("carCamerascript", &M::carCamerascript)
        .Field("Skyboxes", &M::Skyboxes)
        .Field("Rotateskybox", &M::Rotateskybox)
        .Field("skyboxRotationSpeed", &M::skyboxRotationSpeed)
        .Field("LevlesScript", &M::LevlesScript)
        .Field("PlayerVehicles", &M::PlayerVehicles)
        .Field("OptionalItems", &M::OptionalItems)
        .Field("MissionCompletePanel", &M::MissionCompletePanel)
        .Field("MissionFailPanel", &M::MissionFailPanel)
        .Field("timeFinishedPanel", &M::timeFinishedPanel)
        .Field("NextBTN", &M::NextBTN)
        .Field("SkipButton", &M::SkipButton)
        .Field("currentPoints", &M::currentPoints)
        .Field("TotalPoints", &M::TotalPoints)
        .Field("txtPointsX3", &M::txtPointsX3)
        .Field("TimeShow", &M::TimeShow)
        .Field("buttonBot1", &M::buttonBot1)
        .Field("buttonBot_QuickNext", &M::buttonBot_QuickNext)
        .Field("buttonBot2", &M::buttonBot2)
        .Field("BackGroundMusic", &M::BackGroundMusic)
        .Field("ButtonClickSound", &M::ButtonClickSound)
        .Field("ButtonBackSound", &M::ButtonBackSound)
        .Field("listSoundBG", &M::listSoundBG)
        .Field("canvasNormal", &M::canvasNormal)
        .Field("canvasRewardRate", &M::canvasRewardRate)
        .Field("mainCam", &M::mainCam)
        .Field("ButtonsControlIMG", &M::ButtonsControlIMG)
        .Field("SteeringControlsIMG", &M::SteeringControlsIMG)
        .Field("TiltControlsIMG", &M::TiltControlsIMG)
        .Field("ImgSoundOn", &M::ImgSoundOn)
        .Field("ImgSoundOff", &M::ImgSoundOff)
        .Field("colorSelect", &M::colorSelect)
        .Field("colorUnSelect", &M::colorUnSelect)
        .Field("currentLevel", &M::currentLevel)
        .Field("Player", &M::Player)
        .Field("timer", &M::timer)
        .Field("minutes", &M::minutes)
        .Field("seconds", &M::seconds)
        .Field("useTimer", &M::useTimer)
        .Field("GameFinished", &M::GameFinished)
        .Field("points", &M::points)
        .Field("camAngle", &M::camAngle)
        .Field("fixcamUp", &M::fixcamUp)
        .Field("useSteeringWheel", &M::useSteeringWheel)
        .Field("showRate", &M::showRate)
        .Op("LevelFinished", &M::LevelFinished)
        .Op("FixCameraUp", &M::FixCameraUp)
        .Op("LifeLost", &M::LifeLost)
        .Op("ExtraLifeSuccess", &M::ExtraLifeSuccess)
        .Op("LevelFailLives", &M::LevelFailLives)
        .Op("CallNextLevel", &M::CallNextLevel)
        .Op("LoadScene", static_cast<void (M::*)(int)>(&M::LoadScene))
        .Op("LoadScene", static_cast<void (M::*)(const std::string&)>(&M::LoadScene))
        .Op("SkipBtn", &M::SkipBtn)
        .Op("ChangeTargetPosCamera", &M::ChangeTargetPosCamera)
        .Op("BackCameraStart", &M::BackCameraStart)
        .Op("PauseButton", &M::PauseButton)
        .Op("ResumeButton", &M::ResumeButton)
        .Op("RestartLevel", &M::RestartLevel)
        .Op("NextLevel", &M::NextLevel)
        .Op("QuickNextLevel", &M::QuickNextLevel)
        .Op("modeSelectionClick", &M::modeSelectionClick)
        .Op("ExtraTimeBTN", &M::ExtraTimeBTN)
        .Op("LevelFail", &M::LevelFail)
        .Op("ResetCar", &M::ResetCar)
        .Op("CollectReward", &M::CollectReward)
        .Op("WatchAdsX2Reward", &M::WatchAdsX2Reward)
        .Op("CloseRewardRate", &M::CloseRewardRate)
        .Op("RewardLv1", &M::RewardLv1)
        .Op("camAngleChange", &M::camAngleChange)
        .Op("SetSteeringControls", &M::SetSteeringControls)
        .Op("SettiltControls", &M::SettiltControls)
        .Op("SetButtonControls", &M::SetButtonControls)
        .Op("ControlSound", &M::ControlSound)
        .Op("ActivatePanel", &M::ActivatePanel)
        .Op("DeactivatePanel", &M::DeactivatePanel)
        .Op("playButtonSound", &M::playButtonSound)
        .Op("playButtonBackSound", &M::playButtonBackSound)
        .Op("ownadClick", &M::ownadClick)
        .Op("ownadCloseClick", &M::ownadCloseClick);
}  // namespace

}  // namespace tv
