#pragma once

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "modes/shared/LevelController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class CarCamera;
class LevelDataScript;

// Runs one stunt level: dresses the scene, puts the chosen car at the level's start, flies the
// intro, keeps the time limit, and owns the pause, time-up, fail and complete popups, the
// reward, the unlock of the next level and the rating prompt.
class IngameManager : public Singleton<IngameManager>, public LevelController {
 public:
  // Set in the scene.
  Ref<GameObject> loadingScreen, tutoObjects, modeDialogue, ownAd, carCamObj;
  Ref<Text> textUnlockMode;
  Ref<CarCamera> carCamerascript;
  std::vector<std::shared_ptr<Material>> Skyboxes;
  bool Rotateskybox = false;
  float skyboxRotationSpeed = 0.5f;                // degrees per second of game time
  std::vector<Ref<LevelDataScript>> LevlesScript;  // by level number; entry 0 unused
  std::vector<std::shared_ptr<Prefab>> PlayerVehicles;
  std::vector<Ref<GameObject>> OptionalItems;
  Ref<GameObject> MissionCompletePanel, MissionFailPanel, timeFinishedPanel, NextBTN, SkipButton;
  Ref<Text> currentPoints, TotalPoints, txtPointsX3, TimeShow;
  Ref<GameObject> buttonBot1, buttonBot_QuickNext, buttonBot2;
  Ref<AudioSource> BackGroundMusic, ButtonClickSound, ButtonBackSound;
  std::vector<std::shared_ptr<AudioClip>> listSoundBG;
  Ref<GameObject> canvasNormal, canvasRewardRate, mainCam;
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
  int points = 0;
  std::shared_ptr<Material> currentSkybox;
  bool camAngle = true, fixcamUp = false, useSteeringWheel = false;
  bool showRate = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Called by the car and the HUD.
  void LevelFinished();
  void FixCameraUp(bool start);
  Mode mode() const override { return Mode::Stunts; }
  void LifeLost() override;
  void ExtraLifeSuccess() override;
  void LevelFailLives() override;
  void CallNextLevel() override;
  void LoadScene(int index) override;
  void LoadScene(const std::string& name);

  // The intro flight.
  void SkipBtn();
  void ChangeTargetPosCamera(int index);
  void BackCameraStart();
  void SetupCamera();
  void ShowEnviornment();

  // Bound to the level's controls.
  void PauseButton(GameObject* panel);
  void ResumeButton(GameObject* panel);
  void RestartLevel();
  void NextLevel();
  void QuickNextLevel();
  void modeSelectionClick();
  void ExtraTimeBTN();
  void LevelFail();
  void ResetCar();
  void CollectReward();
  void WatchAdsX2Reward();
  void CloseRewardRate();
  void RewardLv1();
  void camAngleChange();
  void SetSteeringControls();
  void SettiltControls();
  void SetButtonControls();
  void SetControls();
  void SetValues();
  void ControlSound();
  void CheckSound();
  void ActivatePanel(GameObject* panel);
  void DeactivatePanel(GameObject* panel);
  void playButtonSound();
  void playButtonBackSound();
  void ownadClick();
  void ownadCloseClick();
  void HideObjects();
  void ShowObjects();

  LevelDataScript* level() const;

 private:
  void DressScene();
  void CalculateTime();
  void ShowLevelComplete();
  void UnlockNextLevel();
  void CalculatePoints();
  void AfterReward();
  void CheckShowRate();
  void Freeze(bool frozen);
  void AllowDriving(bool on);
  void SetCamera(float distance, float height);
  void Highlight(int scheme);
  void SoundIcons(bool on);
  int lastLevel() const { return static_cast<int>(LevlesScript.size()) - 1; }
};

}  // namespace tv
