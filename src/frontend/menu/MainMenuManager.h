#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/menu/LevelMold.h"
#include "frontend/menu/StateMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/scene/Prefab.h"
#include "platform/task/Co.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class ItemSelectCar;
class RotateCamera;

// The menu scene's controller: its screens and the moves between them, the back key, the mode
// choice and the loading of each mode's scene, the control and sound settings, the quit
// dialog and the coins for ads. It also runs the garage and the level grids.
class MainMenuManager : public Behaviour {
 public:
  static inline Ref<MainMenuManager> instance;

  StateMenu stateMenu = StateMenu::Main;

  // Screens.
  Ref<GameObject> startPanel, btnQuit, btnBackStart, MainMenuCar, modeSelection;
  Ref<GameObject> LevelSelectionPanel, RaceLevelSelectionPanel, DerbyLevelSelectionPanel;
  Ref<GameObject> PopUnlockMode, LoadingPanel, ExitPanel, thanksGiving, uiLogin7Day, button7Day;
  Ref<RotateCamera> CameraScript;

  // Sound and settings.
  Ref<AudioSource> BackGroundMusic, ButtonClickSound, ButtonBackSound;
  std::vector<std::shared_ptr<AudioClip>> listSoundBG;
  Ref<Image> ButtonsControlIMG, SteeringControlsIMG, TiltControlsIMG;
  Ref<GameObject> ImgSoundOn, ImgSoundOff;
  bool CheckSound = false;
  Color colorSelect{1, 1, 1, 1};
  Color colorUnSelect{1, 1, 1, 0.3f};
  float TimetoWait = 0.1f;  // s between the opening overlay's wait and hiding it

  // Garage.
  int currentVehicle = 0;
  std::vector<std::shared_ptr<Prefab>> PlayerVehicles;  // by car number
  Ref<GameObject> Player;                               // the showroom copy
  Ref<Transform> SpawnObject;                           // the stand
  std::vector<int> CarUnlockingPoints;                  // coin price by car number
  Ref<GameObject> PlayBTN, BuyBTN, ColorSelectionPanel, insufficeintCoinsPanel,
      buySuccessCoinsPanel, btnWatchAdsUnlockCar;
  Ref<Text> vehiclePrice, txtCurrentCountWatchAds, txtMaxCountWatchAds;
  Ref<Image> imageFillSpeed, imageFillAcelerate, imageFillControl;
  std::vector<Ref<ItemSelectCar>> listCar;  // by car number
  std::vector<std::shared_ptr<Material>> CarsMAterial;
  std::vector<Color> Colors;

  // Fixed per car.
  static const std::vector<int> maxCountWatchAds;
  static const std::vector<float> valueSpeed, valueAcelerate, valueControl;

  // Level grids built from one button template each.
  std::shared_ptr<Prefab> levelStuntsMold, levelRaceMold;
  Ref<Transform> levelStuntsParent, levelRaceParent;
  int countLevelStunts = 20, countLevelRace = 20;
  std::vector<Ref<LevelMold>> ListLevelStunts, ListLevelRace;
  std::shared_ptr<Sprite> sprite_LevelLock, sprite_LevelUnlock;

  // Level buttons placed in the scene, by level number.
  std::vector<Ref<Button>> LevelBTNs, RaceLevelBTNs, DerbyLevelBTNs;
  std::vector<Ref<GameObject>> Locks, RaceLocks, DerbyLocks;
  std::shared_ptr<Sprite> currentLevel;  // the highest open level's button

  void Awake() override;
  void Start() override;
  void Update() override;

  // Navigation.
  void ClickButtonPlayStarPanel();
  void SelectCar();
  void SelectMode(int mode);
  void MoveStuntMode();
  void BackScene();
  void BackSceneStart();
  void BackSceneMenu();
  void BackSceneSelectMode();

  // Mode unlocks and the try-once play.
  void WatchAdsUnlockDerbyMode();
  void WatchAdsUnlockRacingMode();
  void ClickPlayTrial(int mode);

  // Scene loading.
  void LoadScene();
  void LoadRacingScene();
  void LoadDerbygScene();
  void StartLoadingScene();
  Co showLoadingScene();
  Co StartScene();
  Co StartRacingScene();
  Co StartDerbyScene();
  Co StartRacingSceneTrial();
  Co StartDerbySceneTrial();

  // Quit.
  void ShowPopExit();
  void ExitYesClick();

  // Settings.
  void SetSteeringControls();
  void SettiltControls();
  void SetButtonControls();
  void ControlSound();
  void SetValues();

  // Coins.
  void WatchAdsGet1000Coin(int number);
  void WatchAdsGet200Coin(int number);
  void IncreaseTotalPoint(int point, Vector3 posStart);

  void ShowPopLogin7D();

  // Widget helpers.
  void ActivatePanel(GameObject* panel);
  void DeactivatePanel(GameObject* panel);
  void EnableCameraScript();
  void DisableCameraScript();
  void playButtonSound();
  void playButtonBackSound();
  void SettingBTn() {}
  void ExitNoClick() {}
  void rewardADShow() {}

  // Garage.
  void NextCar();
  void PreviousCar();
  void ChangeCar(int number);
  void CheckVehicle();
  void SetUpUnlockCar();
  void BuyVehicle();
  void WatchAdsUnlockCar();
  void UnlockCar(int levelCar);
  void NextCarUnlockLV89(int levelCar);
  void ChangeColor(int colorIndex);
  void SetupTextWatchAdsUnlockCar();

  // Level grids.
  void CreateLevel();
  void UnlockNextLevel(ModeLevel mode, int level);
  void CheckLockLevels();
  void Setvalues(int LevelNo);

  int lastCar() const { return static_cast<int>(PlayerVehicles.size()) - 1; }

 private:
  void HideLoading();
  void WatchAdsGet200CoinSuccess(int number);
  void WatchAdsUnlockDerbyModeSuccess();
  void WatchAdsUnlockRacingModeSuccess();
  void OpenGrid(const Ref<GameObject>& grid, int mode);
  void CheckLogin7Day();
  Co LoadModeScene(std::string scene);
  void Highlight(int scheme);
  void SoundIcons(bool on);
  void SetVolumes(float music, float buttons);

  void ShowCar(int number);
  void RefreshGarage();
  void SetupListCar();
  void WatchAdsUnlockCarSuccess();
  void UnlockCarByAds();
  void CheckBtnWatchAdsUnlockCar();
  Co EffectFillParam(float target, Ref<Image> img);

  void SetupPositionScrollLevelStunt();
  void SetupPositionScrollLevelRace();
  void BuildGrid(const std::shared_ptr<Prefab>& mold, const Ref<Transform>& parent, int count,
                 std::vector<Ref<LevelMold>>& list);
  void ScrollTo(const Ref<Transform>& parent, const std::string& key);
  void CheckLockFamily(const std::string& key, const std::vector<Ref<Button>>& buttons,
                       const std::vector<Ref<GameObject>>& locks);

  std::vector<CoId> fills_;  // the stat bars growing for the car shown
  bool loginAfterWelcome_ = false;
};

}  // namespace tv
