#pragma once

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "modes/core/LevelCore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tv {

class LevelDataScript;

// Runs one stunt level: dresses the scene, puts the chosen car at the level's start, flies the
// intro, keeps the time limit, and owns the pause, time-up, fail and complete popups, the
// reward, the unlock of the next level and the rating prompt.
class IngameManager : public Singleton<IngameManager, LevelCore> {
 public:
  IngameManager();

  // Set in the scene.
  Ref<GameObject> tutoObjects, modeDialogue, ownAd, carCamObj;
  Ref<Text> textUnlockMode;
  Ref<GameObject> buttonBot_QuickNext;
  Ref<GameObject> canvasNormal, canvasRewardRate, mainCam;

  // State: the level records by level number (entry 0 unused), of which only the level played
  // is built.
  std::vector<Ref<LevelDataScript>> LevlesScript;

  void Start() override;
  void LateUpdate() override;

  // Called by the car.
  void LevelFinished();
  Mode mode() const override { return Mode::Stunts; }

  // The intro flight.
  void SkipBtn();
  void ChangeTargetPosCamera(int index);
  void BackCameraStart();
  void ShowEnviornment();

  // Bound to the level's controls.
  void QuickNextLevel();
  void CloseRewardRate();
  void RewardLv1();
  void ownadClick();
  void ownadCloseClick();

  LevelDataScript* level() const;

 protected:
  int lastLevel() const override { return shelvedLevels(); }
  void RespawnPlayer() override;
  void AfterReward() override;

 private:
  void DressScene();
  void ShowLevelComplete();
  void UnlockNextLevel();
  void CalculatePoints();
  void CheckShowRate();
};

}  // namespace tv
