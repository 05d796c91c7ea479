/*
 * Runs what the level controllers share: the clock, the player's car, the camera, the panels,
 * rewards, pausing, and the control and sound settings. Each update turns the sky and counts the
 * clock down; at zero the level stops, and extra time sets it going again. Stopping and resuming
 * work on shared state: the useTimer flag, the on-screen items, the car's body and the global time
 * scale. What differs between levels' modes, such as ad names and camera distances, is read from
 * rules_. Settings live in the key-value store and take effect when they are read back.
 */
#include "modes/core/LevelCore.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/StoredIndex.h"
#include "effects/EffectUpScore.h"
#include "modes/core/MissionComplete.h"
#include "modes/core/TimeFinished.h"
#include "modes/core/UIGamePlay.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WaypointContainer.h"
#include "services/ads/AdRequest.h"
#include "services/remote/RemoteConfigControl.h"
#include "ui/SkyChoice.h"

namespace tv {

namespace {

constexpr float kNormalDistance = 2.8f, kNormalHeight = 1.6f;
constexpr float kFarDistance = 8, kFarHeight = 4;

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void SetVolume(const Ref<AudioSource>& source, float volume) {
  if (source) source->volume = volume;
}

// Without a counting effect on the text, the score is written at once.
void CountUp(const Ref<Text>& text, int score) {
  if (!text) return;
  if (auto* effect = text->gameObject().GetComponent<EffectUpScore>())
    effect->StartEffect(score);
  else
    text->text = std::to_string(score);
}

// Gives null for a missing panel and for a panel without the component, so callers test the
// result.
MissionComplete* Popup(const Ref<GameObject>& panel) {
  return panel ? panel->GetComponent<MissionComplete>() : nullptr;
}

}  // namespace

void LevelCore::Update() {
  RotateSky();
  CalculateTime();
}

void LevelCore::RotateSky() {
  // The angle comes from total time, not from steps added each frame, so rounding does not pile
  // up: at speed 2, 30 s gives 60.
  if (Rotateskybox && currentSkybox)
    currentSkybox->SetFloat("_Rotation", static_cast<float>(Time::time()) * skyboxRotationSpeed);
}

void LevelCore::PutBack(Transform& car, Rigidbody* body, CarCamera* camera, const Transform& at) {
  // Upright, at rest and nose along the road: a car put back crooked or still spinning falls
  // again at once. Only the checkpoint's heading counts, whatever slope it sits on.
  Vector3 ahead = at.forward();
  ahead.y = 0;
  // A checkpoint that points almost straight up or down has no heading left once y is dropped, so
  // the car takes the identity rotation instead of one built from a near-zero vector.
  Quaternion facing = ahead.magnitude() > 0.01f ? Quaternion::LookRotation(ahead.normalized())
                                                : Quaternion::identity();
  if (body) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  car.SetPosition(at.position());
  car.SetRotation(facing);
  // The view jumps straight behind the car: swinging round from where it fell shows the car
  // from the front for a moment.
  if (camera) camera->Snap();
}

// The upper bound is raised to at least 1, so the range handed to StoredIndex is not empty even
// when lastLevel() is 0.
int LevelCore::StoredLevel(int fallback, const char* what) const {
  return StoredIndex(KeyValueStore::GetInt(GameManager::CurrentLevel, fallback), 1,
                     std::max(lastLevel(), 1), what);
}

void LevelCore::PickSky() {
  // When no sky is picked, the current one stays.
  if (auto sky = SkyChoice::Pick(Skyboxes)) currentSkybox = sky;
}

void LevelCore::PlayMusic() {
  // The draw below needs at least one clip, so an empty list leaves the source untouched.
  if (!BackGroundMusic || listSoundBG.empty()) return;
  BackGroundMusic->clip = listSoundBG[static_cast<size_t>(
      Engine::Current().random().Range(0, static_cast<int>(listSoundBG.size())))];
  BackGroundMusic->Play();
}

void LevelCore::SetQuality(int roomyLevel, int smallLevel) {
  // A device reporting exactly 1024 takes smallLevel.
  QualitySettings::SetQualityLevel(Device::state().systemMemorySize > 1024 ? roomyLevel
                                                                           : smallLevel);
}

// Without a spawn point, or for a car number with no prefab, nothing is created and Player keeps
// its value. That is why the methods that use Player test it first.
void LevelCore::SpawnPlayer(int car) {
  if (!spawnPoint || car < 0 || car >= static_cast<int>(PlayerVehicles.size()) ||
      !PlayerVehicles[static_cast<size_t>(car)])
    return;
  Player = Instantiate(*PlayerVehicles[static_cast<size_t>(car)], spawnPoint->position(),
                       spawnPoint->rotation());
  if (carCamerascript) carCamerascript->target = &Player->transform();
}

void LevelCore::AimAutopilot(Transform& level) {
  // The static_cast relies on the predicate, which accepts nothing but an AutopilotPlan.
  auto* plan = static_cast<AutopilotPlan*>(Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
  if (!plan || !Player) return;
  plan->car = Player;
  // A level without a child called Route leaves the plan's route as it was.
  if (Transform* route = level.Find("Route"))
    plan->route = route->gameObject().GetComponent<WaypointContainer>();
}

void LevelCore::CalculateTime() {
  if (!useTimer || GameFinished) return;
  // Levels up to this number return before the subtraction, so their timer never runs down.
  if (currentLevel <= rules_.untimedUpTo) {
    SetText(TimeShow, "UNLIMITED");
    return;
  }
  timer -= Time::deltaTime();
  // Fractions are cut off: 75.5 s gives 1 and 15, shown as 01:15, and the last 0.9 s already reads
  // 00:00.
  minutes = static_cast<int>(timer / 60);
  seconds = static_cast<int>(std::fmod(timer, 60.0f));
  char shown[32];
  // The last step can carry the timer below zero, for example to -1.2, and the limits keep the
  // display at 00:00.
  std::snprintf(shown, sizeof shown, "%02d:%02d", std::max(minutes, 0), std::max(seconds, 0));
  SetText(TimeShow, shown);
  if (timer <= 0) {
    TimeUp();
    return;
  }
  PaintClock();
}

void LevelCore::PaintClock() {
  if (!TimeShow) return;
  // Red covers the time below 15 s and green the time above it; at exactly 15 the colour stays as
  // it is. Extra time lifts the timer over 15 and so turns the clock green again.
  if (minutes == 0 && seconds <= 14) {
    if (TimeShow->color != Color::red()) TimeShow->color = Color::red();
    return;
  }
  if (timer > 15 && TimeShow->color != Color::green()) TimeShow->color = Color::green();
}

void LevelCore::TimeUp() {
  if (timeFinishedPanel) {
    timeFinishedPanel->SetActive(true);
    if (auto* countdown = timeFinishedPanel->GetComponent<TimeFinished>()) countdown->CallStart();
  }
  // The timer stays at or below zero after this, so a further update with the flag still set would
  // call TimeUp again.
  useTimer = false;
  HideObjects();
  Freeze(true);
  Time::SetTimeScale(0);
}

// Undoes what TimeUp did, step by step. The work sits in one function because it runs either at
// once or after a rewarded video.
void LevelCore::ExtraTimeBTN() {
  Ref<LevelCore> self(this);
  auto grant = [self] {
    LevelCore* m = self.get();
    if (!m) return;
    if (!m->rules_.extraTimeLog.empty()) Debug::Log(m->rules_.extraTimeLog);
    Time::SetTimeScale(1);
    m->ShowObjects();
    m->useTimer = true;
    // Added to what is left, so a timer that stopped at -0.02 goes on from 59.98.
    m->timer += 60;
    m->Freeze(false);
    Show(m->timeFinishedPanel, false);
  };
  // An empty ad name means this mode gives the time away without a video.
  if (rules_.extraTimeAd.empty())
    grant();
  else
    AdRequest::Rewarded(rules_.extraTimeAd, grant);
}

void LevelCore::LevelFail() {
  AdRequest::Interstitial(rules_.gameOverAd, [] { Time::SetTimeScale(1); });
}

void LevelCore::EndIntro(Transform* mount) {
  if (carCamerascript) {
    // Detached before mount is switched off below: if the camera hangs under mount, it would go
    // inactive with it.
    carCamerascript->transform().SetParent(nullptr);
    carCamerascript->SetEnabled(true);
  }
  Show(SkipButton, false);
  ShowObjects();
  useTimer = true;
  if (mount) mount->gameObject().SetActive(false);
}

void LevelCore::FinishCamera(Transform* pose) {
  if (carCamerascript) {
    // The follow script is switched off first, or it could move the camera away from the finish
    // pose.
    carCamerascript->SetEnabled(false);
    if (pose) {
      carCamerascript->transform().SetPosition(pose->position());
      carCamerascript->transform().SetRotation(pose->rotation());
    }
  }
  // Stops CalculateTime for good, whatever useTimer says later.
  GameFinished = true;
  Show(MissionFailPanel, false);
  HideObjects();
}

void LevelCore::OpenCompletePanel() {
  Show(MissionCompletePanel, true);
  if (auto* popup = Popup(MissionCompletePanel)) popup->CallStart();
  GameManager::Instance()->IncreaseCountWinGame();
  useTimer = false;
}

void LevelCore::ShowPoints(bool countUp) {
  SetText(TotalPoints, std::to_string(KeyValueStore::GetInt(GameManager::TotalPoint, 0)));
  if (countUp) {
    CountUp(currentPoints, points);
    // The factor matches the payout in WatchAdsX2Reward, so both must change together: 200 points
    // show as 600.
    CountUp(txtPointsX3, points * 3);
  } else {
    SetText(currentPoints, std::to_string(points));
    SetText(txtPointsX3, std::to_string(points * 3));
  }
}

// The key holds the highest level opened and never goes down. Finishing level 3 with 3 stored
// writes 4 and returns true; replaying it with 7 stored, or finishing the last level, writes
// nothing and returns false.
bool LevelCore::UnlockNext(const std::string& key) {
  if (currentLevel >= lastLevel() || KeyValueStore::GetInt(key, 0) >= currentLevel + 1)
    return false;
  KeyValueStore::SetInt(key, currentLevel + 1);
  return true;
}

void LevelCore::CollectReward() {
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + points);
  UIGamePlay::Instance()->EffectCoinReward(0, points);
  Show(buttonBot1, false);
  AfterReward();
}

void LevelCore::WatchAdsX2Reward() {
  Ref<LevelCore> self(this);
  AdRequest::Rewarded(rules_.rewardX3Ad, [self] {
    LevelCore* m = self.get();
    if (!m) return;
    // Pays three times the points, despite the method's name. The total is read here and not at
    // the tap, so coins stored while the ad ran are kept.
    KeyValueStore::SetInt(GameManager::TotalPoint,
                          KeyValueStore::GetInt(GameManager::TotalPoint, 0) + m->points * 3);
    UIGamePlay::Instance()->EffectCoinReward(1, m->points * 3);
    if (auto* popup = Popup(m->MissionCompletePanel)) popup->EndCountDown();
    Show(m->buttonBot1, false);
    m->AfterReward();
  });
}

void LevelCore::AfterReward() {
  Show(buttonBot2, true);
}

void LevelCore::RestartLevel() {
  Show(loadingScreen, true);
  const SceneInfo* scene = Engine::Current().scenes().active();
  // Build index 2 stands in when no scene is active.
  SceneManager::LoadScene(scene ? scene->buildIndex : 2);
}

void LevelCore::NextLevel() {
  // While the rating holds the button nothing moves on here; CallNextLevel is the way past it.
  if (HoldNextForRating()) return;
  CallNextLevel();
}

void LevelCore::CallNextLevel() {
  // Going on means loading the same scene again, so the new number must be stored first for
  // StoredLevel to find.
  KeyValueStore::SetInt(GameManager::CurrentLevel, currentLevel + 1);
  RestartLevel();
}

void LevelCore::modeSelectionClick() {
  // Build index 1 is the menu, the same number the splash uses.
  LoadScene(1);
}

void LevelCore::LoadScene(const std::string& name) {
  Show(loadingScreen, true);
  SceneManager::LoadScene(name);
}

void LevelCore::LoadScene(int index) {
  Show(loadingScreen, true);
  SceneManager::LoadScene(index);
}

void LevelCore::ResetCar() {
  if (!CanResetCar()) return;
  UIGamePlay& hud = *UIGamePlay::Instance();
  // A failed life check offers the popup and leaves the car where it is.
  if (!hud.CheckLife()) {
    hud.ShowPopupLiveButton();
    return;
  }
  RespawnPlayer();
}

// Stops the level as TimeUp does, but opens no panel itself.
void LevelCore::LifeLost() {
  useTimer = false;
  HideObjects();
  Freeze(true);
  Time::SetTimeScale(0);
}

void LevelCore::ExtraLifeSuccess() {
  ShowObjects();
  useTimer = true;
  Freeze(false);
  RespawnPlayer();
}

void LevelCore::LevelFailLives() {
  // The callback needs just the panel, so it holds a Ref to that and not to the controller.
  Ref<GameObject> fail = MissionFailPanel;
  AdRequest::Interstitial(rules_.gameOverAd, [fail] {
    Time::SetTimeScale(1);
    Show(fail, true);
  });
}

void LevelCore::PauseButton(GameObject* panel) {
  Ref<LevelCore> self(this);
  Ref<GameObject> shown(panel);
  // Runs at once or after the ad. If the level has gone by then, the sound and the time scale are
  // left alone.
  auto pause = [self, shown] {
    if (!self) return;
    AudioListener::SetVolume(0);
    Show(shown, true);
    self->HideObjects();
    Time::SetTimeScale(0);
  };
  // The level stops at the tap, so the pause ad and the moment after it take none of its time.
  Time::SetTimeScale(0);
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  // Without remote settings the pause comes straight away, with no ad.
  if (remote && remote->forceAds_pause > 0)
    AdRequest::Interstitial(rules_.pauseAd, pause);
  else
    pause();
}

void LevelCore::ResumeButton(GameObject* panel) {
  Time::SetTimeScale(1);
  if (panel) panel->SetActive(false);
  AudioListener::SetVolume(1);
  ShowObjects();
  if (!rules_.resumeReapplies) return;
  // Must follow ShowObjects, which goes by the scheme used before the pause; a scheme chosen in
  // the meantime is read from the store here and wins.
  SetControls();
  CheckSound();
}

void LevelCore::AllowDriving(bool on) {
  if (!Player) return;
  if (auto* car = Player->GetComponent<CarController>()) car->canControl = on;
}

// A kinematic body is not moved by forces or gravity, so the car hangs where it is until it is
// released.
void LevelCore::Freeze(bool frozen) {
  if (!Player) return;
  if (auto* body = Player->GetComponent<Rigidbody>()) body->SetKinematic(frozen);
}

void LevelCore::HideObjects() {
  for (auto& item : OptionalItems) Show(item, false);
  // useSteeringWheel is left unchanged, and ShowObjects uses it to decide whether the wheel comes
  // back.
  VehicleSettings::SetUseSteeringWheel(false);
}

void LevelCore::ShowObjects() {
  for (auto& item : OptionalItems) Show(item, true);
  if (useSteeringWheel) VehicleSettings::SetUseSteeringWheel(true);
}

// Wheel and tilt are never left on together: each branch switches one off before it sets the
// other. Values other than 1 and 2 leave both off, which means the arrow buttons.
void LevelCore::SetControls() {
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

void LevelCore::Highlight(int scheme) {
  auto paint = [this](const Ref<Image>& image, bool chosen) {
    if (image) image->color = chosen ? colorSelect : colorUnSelect;
  };
  paint(ButtonsControlIMG, scheme != 1 && scheme != 2);
  paint(SteeringControlsIMG, scheme == 1);
  paint(TiltControlsIMG, scheme == 2);
}

// This and the two setters below store the choice and repaint the buttons; driving changes when
// SetControls next reads the store.
void LevelCore::SetButtonControls() {
  KeyValueStore::SetInt("Controls", 0);
  Highlight(0);
}

void LevelCore::SetSteeringControls() {
  KeyValueStore::SetInt("Controls", 1);
  Highlight(1);
}

void LevelCore::SettiltControls() {
  KeyValueStore::SetInt("Controls", 2);
  Highlight(2);
}

void LevelCore::SetValues() {
  Highlight(KeyValueStore::GetInt("Controls", 0));
}

void LevelCore::SoundIcons(bool on) {
  Show(ImgSoundOn, on);
  Show(ImgSoundOff, !on);
}

void LevelCore::SetVolumes(float music, float buttons) {
  SetVolume(BackGroundMusic, music);
  SetVolume(ButtonClickSound, buttons);
  SetVolume(ButtonBackSound, buttons);
}

void LevelCore::CheckSound() {
  int sound = KeyValueStore::GetInt("SoundControl", 0);
  // Other stored values leave the volumes as they are.
  if (sound != 0 && sound != 1) return;
  SetVolumes(sound ? rules_.checkedMusic : 0, static_cast<float>(sound));
}

void LevelCore::ApplyStartSound() {
  // A fresh install may start in a level, before the menu has ever opened: its music plays too.
  GameManager::StoreFirstStartDefaults();
  CheckSound();
  int sound = KeyValueStore::GetInt("SoundControl", 0);
  if (sound != 0 && sound != 1) return;
  // Replaces the music volume CheckSound has just set. A resume that reapplies settings runs
  // CheckSound alone, so there the music takes rules_.checkedMusic and not 0.8.
  SetVolumes(sound ? 0.8f : 0, static_cast<float>(sound));
  SoundIcons(sound == 1);
}

void LevelCore::ControlSound() {
  // A missing key reads as off, so the first toggle turns the sound on.
  bool on = KeyValueStore::GetInt("SoundControl", 0) == 0;
  KeyValueStore::SetInt("SoundControl", on ? 1 : 0);
  SoundIcons(on);
  SetVolumes(on ? 0.8f : 0, on ? 1.0f : 0);
}

void LevelCore::SetCamera(float distance, float height) {
  if (!carCamerascript) return;
  carCamerascript->distance = distance;
  carCamerascript->height = height;
}

void LevelCore::SetupCamera() {
  // True stands for the near view, so the flag and the distances must be set together.
  camAngle = true;
  SetCamera(kNormalDistance, kNormalHeight);
}

void LevelCore::camAngleChange() {
  if (!rules_.cameraLog.empty()) Debug::Log(rules_.cameraLog);
  bool wasNear = camAngle;
  camAngle = !camAngle;
  if (wasNear)
    SetCamera(kFarDistance, kFarHeight);
  else
    SetCamera(kNormalDistance, kNormalHeight);
}

// fixcamUp lets through changes of state alone: a second call with the same start does nothing, so
// it does not overwrite a view chosen in between.
void LevelCore::FixCameraUp(bool start) {
  if (start && !fixcamUp) {
    fixcamUp = true;
    SetCamera(rules_.raisedDistance, rules_.raisedHeight);
  } else if (!start && fixcamUp) {
    fixcamUp = false;
    SetCamera(kNormalDistance, kNormalHeight);
  }
}

// The caller supplies the panel here and in DeactivatePanel, and null is ignored.
void LevelCore::ActivatePanel(GameObject* panel) {
  if (panel) panel->SetActive(true);
}

void LevelCore::DeactivatePanel(GameObject* panel) {
  if (panel) panel->SetActive(false);
}

void LevelCore::playButtonSound() {
  if (ButtonClickSound) ButtonClickSound->Play();
}

void LevelCore::playButtonBackSound() {
  if (ButtonBackSound) ButtonBackSound->Play();
}

}  // namespace tv
