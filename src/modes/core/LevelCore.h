#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modes/core/LevelController.h"
#include "modes/core/LevelShelf.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarCamera.h"

namespace tv {

class Rigidbody;

// What tells one mode's level machinery from another's: its ad placements and a few values.
struct LevelRules {
  std::string pauseAd;           // interstitial before the pause panel (when remote asks for it)
  std::string endgameAd;         // interstitial before the complete popup
  std::string gameOverAd;        // interstitial of the time-up give-up and the lives give-up
  std::string rewardX3Ad;        // rewarded video of the complete popup's x3 button
  std::string extraTimeAd;       // rewarded video of the time-up popup; empty: extra time is free
  std::string extraTimeLog;      // log line once extra time is granted; empty: none
  std::string cameraLog;         // log line of the camera-distance toggle; empty: none
  int untimedUpTo = -1;          // levels up to this number have no time limit ("UNLIMITED")
  float checkedMusic = 0.5f;     // music volume CheckSound gives with the sound on
  bool resumeReapplies = false;  // a resume re-applies the steering scheme and the sound
  float raisedDistance = 4, raisedHeight = 5;  // car camera inside a raised-camera zone
};

// The level machinery every mode's controller shares: sky, steering scheme, sound, the timer
// and its colours, time-up and extra time, pause and resume, lives, the complete popup's
// reward rows, the fail panel, the camera toggles and leaving the level. A controller derives
// from it (through `Singleton<T, LevelCore>` when it is a singleton), hands its `LevelRules` to
// the constructor, runs its own start and finish sequences with the helpers below, and answers
// the few hooks. Its reflection table starts with `LevelCore::Describe(Reflect<T>(...))`, which
// adds every shared field and bound operation under the names the scenes use.
//
// Shared bound operations: PauseButton(panel), ResumeButton(panel), RestartLevel(),
// NextLevel(), CallNextLevel(), modeSelectionClick(), LoadScene(name), LoadScene(index),
// ExtraTimeBTN(), LevelFail(), ResetCar(), LifeLost(), ExtraLifeSuccess(), LevelFailLives(),
// CollectReward(), WatchAdsX2Reward(), camAngleChange(), FixCameraUp(start),
// SetSteeringControls(), SettiltControls(), SetButtonControls(), ControlSound(),
// ActivatePanel(panel), DeactivatePanel(panel), playButtonSound(), playButtonBackSound().
class LevelCore : public Behaviour, public LevelController {
 public:
  // Set in the scene.
  Ref<LevelShelf> levelShelf;  // the scene's levels, of which the controller builds one
  Ref<GameObject> loadingScreen;
  Ref<CarCamera> carCamerascript;
  std::vector<std::shared_ptr<Material>> Skyboxes;
  bool Rotateskybox = false;
  float skyboxRotationSpeed = 0.5f;                     // degrees per second of game time
  std::vector<std::shared_ptr<Prefab>> PlayerVehicles;  // by the garage's car number
  std::vector<Ref<GameObject>> OptionalItems;           // in-play controls, hidden when play stops
  Ref<GameObject> MissionCompletePanel, MissionFailPanel, timeFinishedPanel, NextBTN, SkipButton;
  Ref<Text> currentPoints, TotalPoints, txtPointsX3, TimeShow;
  Ref<GameObject> buttonBot1, buttonBot2;  // complete popup: reward row, then next/replay row
  Ref<AudioSource> BackGroundMusic, ButtonClickSound, ButtonBackSound;
  std::vector<std::shared_ptr<AudioClip>> listSoundBG;
  Ref<Image> ButtonsControlIMG, SteeringControlsIMG, TiltControlsIMG;
  Ref<GameObject> ImgSoundOn, ImgSoundOff;
  Color colorSelect{1, 1, 1, 1};
  Color colorUnSelect{1, 1, 1, 0.3f};

  // State.
  int currentLevel = 1;
  Ref<GameObject> Player;
  Ref<Transform> spawnPoint;
  float timer = 0;  // s left
  int minutes = 0, seconds = 0;
  bool useTimer = false;
  bool GameFinished = false;
  int points = 0;  // reward of the finished level
  std::shared_ptr<Material> currentSkybox;
  bool camAngle = true, fixcamUp = false, useSteeringWheel = false;
  bool showRate = false;  // the rating popup was offered in this run of the scene

  // Sky rotation and the timer; a controller with its own gate overrides and calls the parts.
  void Update() override;

  // Pause: mute, show `panel`, hide the controls, stop time (after the pause ad when remote
  // asks for one). Resume undoes it.
  void PauseButton(GameObject* panel);
  void ResumeButton(GameObject* panel);

  // Leaving the level; each shows `loadingScreen` first. NextLevel stores "CurrentLevel" + 1
  // and reloads, unless `HoldNextForRating` opened the rating popup instead.
  void RestartLevel();
  void NextLevel();
  void CallNextLevel() override;
  void modeSelectionClick();
  void LoadScene(const std::string& name);
  void LoadScene(int index) override;

  // Time-up popup: 60 s more (for `extraTimeAd`, or free), or give up through `gameOverAd`.
  void ExtraTimeBTN();
  void LevelFail();

  // Lives, with the HUD counting them: the reset button respawns while a life is left and
  // offers extra lives otherwise.
  void ResetCar();
  void LifeLost() override;
  void ExtraLifeSuccess() override;
  void LevelFailLives() override;

  // Complete popup: take `points`, or three times `points` for `rewardX3Ad`; then AfterReward.
  void CollectReward();
  void WatchAdsX2Reward();

  // Camera distance toggle (8/4 or 2.8/1.6) and the raised-camera zones.
  void camAngleChange();
  void FixCameraUp(bool start);
  void SetupCamera();  // near distance, `camAngle` true

  // Steering scheme ("Controls": 0 buttons, 1 wheel, 2 tilt) and sound ("SoundControl").
  void SetSteeringControls();
  void SettiltControls();
  void SetButtonControls();
  void SetControls();  // applies the stored scheme to the car input
  void SetValues();    // highlights the stored scheme's image
  void ControlSound();
  void CheckSound();
  void ActivatePanel(GameObject* panel);
  void DeactivatePanel(GameObject* panel);
  void playButtonSound();
  void playButtonBackSound();
  virtual void HideObjects();  // the in-play controls and the steering wheel input
  virtual void ShowObjects();

  // How many levels `levelShelf` holds (built or not).
  int shelvedLevels() const { return levelShelf ? levelShelf->count() : 0; }

  // Puts a car back at a respawn point, at rest, with the car camera there too.
  static void PutBack(Transform& car, Rigidbody* body, CarCamera* camera, const Transform& at);

  // Adds the shared fields and operations to a controller's reflection table.
  template <class T>
  static Reflect<T>& Describe(Reflect<T>& table);
  template <class T>
  static Reflect<T>& Describe(Reflect<T>&& table) {
    return Describe(table);
  }

 protected:
  explicit LevelCore(LevelRules rules) : rules_(std::move(rules)) {}

  // Hooks.
  virtual int lastLevel() const = 0;  // the last playable level number
  virtual void RespawnPlayer() = 0;   // puts the player's car back (a mode without lives: none)
  virtual bool CanResetCar() const { return true; }
  virtual void AfterReward();                         // default: show `buttonBot2`
  virtual bool HoldNextForRating() { return false; }  // true: NextLevel opened a rating popup

  // Helpers for the controllers' own start and finish sequences.
  // Builds level `number` of `levelShelf` (its levels numbered from `first`) and returns its
  // record; `records` is sized to list the levels by number, the one built set and every other
  // entry empty. Null (with `records` still sized) when the shelf has no such level.
  template <class Record>
  Record* OpenLevel(std::vector<Ref<Record>>& records, int first, int number);
  // "CurrentLevel" (or `fallback`), kept to 1 .. lastLevel with a log line naming `what`.
  int StoredLevel(int fallback, const char* what) const;
  void PickSky();
  void RotateSky();           // the sky's "_Rotation" by game time, when `Rotateskybox`
  void PlayMusic();           // a random clip of `listSoundBG`
  void ApplyStartSound();     // CheckSound, then music 0.8 and the icons of the stored setting
  void SpawnPlayer(int car);  // template `car` at `spawnPoint`, followed by the car camera
  void AimAutopilot(Transform& level);  // a bot's or a test's autopilot drives "Route" of `level`
  void CalculateTime();                 // one frame of the timer; time-up at 0
  void PaintClock();                    // the time text red from 00:14 down, green again above 15 s
  void EndIntro(Transform* mount);      // camera back on the car, controls shown, timer running
  void FinishCamera(Transform* pose);   // camera to the finish pose, play over, controls hidden
  void OpenCompletePanel();             // the complete popup shown and started, the win counted
  void ShowPoints(bool countUp);        // balance, `points` and `points` x 3 on the complete popup
  bool UnlockNext(const std::string& key);  // stores currentLevel + 1 under `key` when new
  void AllowDriving(bool on);               // the player's car takes input or not
  void Freeze(bool frozen);                 // the player's body kinematic
  void SetCamera(float distance, float height);

  const LevelRules& rules() const { return rules_; }

 private:
  void TimeUp();
  void Highlight(int scheme);
  void SoundIcons(bool on);
  void SetVolumes(float music, float buttons);

  LevelRules rules_;
};

template <class Record>
Record* LevelCore::OpenLevel(std::vector<Ref<Record>>& records, int first, int number) {
  records.assign(static_cast<size_t>(first + shelvedLevels()), Ref<Record>());
  GameObject* level = levelShelf ? levelShelf->Open(number - first) : nullptr;
  Record* record = level ? level->GetComponent<Record>() : nullptr;
  if (record) records[static_cast<size_t>(number)] = record;
  return record;
}

template <class T>
Reflect<T>& LevelCore::Describe(Reflect<T>& table) {
  using C = LevelCore;
  return table.Field("levelShelf", &C::levelShelf)
      .Field("loadingScreen", &C::loadingScreen)
      .Field("carCamerascript", &C::carCamerascript)
      .Field("Skyboxes", &C::Skyboxes)
      .Field("Rotateskybox", &C::Rotateskybox)
      .Field("skyboxRotationSpeed", &C::skyboxRotationSpeed)
      .Field("PlayerVehicles", &C::PlayerVehicles)
      .Field("OptionalItems", &C::OptionalItems)
      .Field("MissionCompletePanel", &C::MissionCompletePanel)
      .Field("MissionFailPanel", &C::MissionFailPanel)
      .Field("timeFinishedPanel", &C::timeFinishedPanel)
      .Field("NextBTN", &C::NextBTN)
      .Field("SkipButton", &C::SkipButton)
      .Field("currentPoints", &C::currentPoints)
      .Field("TotalPoints", &C::TotalPoints)
      .Field("txtPointsX3", &C::txtPointsX3)
      .Field("TimeShow", &C::TimeShow)
      .Field("buttonBot1", &C::buttonBot1)
      .Field("buttonBot2", &C::buttonBot2)
      .Field("BackGroundMusic", &C::BackGroundMusic)
      .Field("ButtonClickSound", &C::ButtonClickSound)
      .Field("ButtonBackSound", &C::ButtonBackSound)
      .Field("listSoundBG", &C::listSoundBG)
      .Field("ButtonsControlIMG", &C::ButtonsControlIMG)
      .Field("SteeringControlsIMG", &C::SteeringControlsIMG)
      .Field("TiltControlsIMG", &C::TiltControlsIMG)
      .Field("ImgSoundOn", &C::ImgSoundOn)
      .Field("ImgSoundOff", &C::ImgSoundOff)
      .Field("colorSelect", &C::colorSelect)
      .Field("colorUnSelect", &C::colorUnSelect)
      .Field("currentLevel", &C::currentLevel)
      .Field("Player", &C::Player)
      .Field("timer", &C::timer)
      .Field("minutes", &C::minutes)
      .Field("seconds", &C::seconds)
      .Field("useTimer", &C::useTimer)
      .Field("GameFinished", &C::GameFinished)
      .Field("points", &C::points)
      .Field("camAngle", &C::camAngle)
      .Field("fixcamUp", &C::fixcamUp)
      .Field("useSteeringWheel", &C::useSteeringWheel)
      .Field("showRate", &C::showRate)
      .Op("FixCameraUp", &C::FixCameraUp)
      .Op("LifeLost", &C::LifeLost)
      .Op("ExtraLifeSuccess", &C::ExtraLifeSuccess)
      .Op("LevelFailLives", &C::LevelFailLives)
      .Op("CallNextLevel", &C::CallNextLevel)
      .Op("LoadScene", static_cast<void (C::*)(int)>(&C::LoadScene))
      .Op("LoadScene", static_cast<void (C::*)(const std::string&)>(&C::LoadScene))
      .Op("PauseButton", &C::PauseButton)
      .Op("ResumeButton", &C::ResumeButton)
      .Op("RestartLevel", &C::RestartLevel)
      .Op("NextLevel", &C::NextLevel)
      .Op("modeSelectionClick", &C::modeSelectionClick)
      .Op("ExtraTimeBTN", &C::ExtraTimeBTN)
      .Op("LevelFail", &C::LevelFail)
      .Op("ResetCar", &C::ResetCar)
      .Op("CollectReward", &C::CollectReward)
      .Op("WatchAdsX2Reward", &C::WatchAdsX2Reward)
      .Op("camAngleChange", &C::camAngleChange)
      .Op("SetSteeringControls", &C::SetSteeringControls)
      .Op("SettiltControls", &C::SettiltControls)
      .Op("SetButtonControls", &C::SetButtonControls)
      .Op("ControlSound", &C::ControlSound)
      .Op("ActivatePanel", &C::ActivatePanel)
      .Op("DeactivatePanel", &C::DeactivatePanel)
      .Op("playButtonSound", &C::playButtonSound)
      .Op("playButtonBackSound", &C::playButtonBackSound);
}

}  // namespace tv
