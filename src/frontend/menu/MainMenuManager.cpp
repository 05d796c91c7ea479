/*
 * Runs the main menu as a small state machine: stateMenu records which screen is up, the click
 * handlers move it forward while showing and hiding panels, and BackScene chooses the way back
 * from it. Start restores the stored choices and settles which popup opens first. The scene
 * loaders put up the loading panel and then load by scene name. Choices, coins and mode locks go
 * through KeyValueStore, so they outlast the scene. Steps that wait for an advert run as callbacks
 * that hold a Ref to the menu and test it before use.
 */
#include "frontend/menu/MainMenuManager.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/GraphicsQuality.h"
#include "core/InstanceConventions.h"
#include "core/StoredIndex.h"
#include "frontend/daily/UILogin7Day.h"
#include "frontend/menu/ItemSelectCar.h"
#include "frontend/menu/ModesLocksHandler.h"
#include "frontend/menu/RotateCamera.h"
#include "frontend/menu/UIManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/ui/LoadingOverlay.h"
#include "services/ads/AdRequest.h"
#include "services/remote/RemoteConfigControl.h"
#include "ui/AnimationPopup.h"

namespace tv {

namespace {

// An unassigned source is skipped, so a scene may leave a sound out.
void Play(const Ref<AudioSource>& source) {
  if (source) source->Play();
}

void Tint(const Ref<Image>& image, const Color& color) {
  if (image) image->color = color;
}

// Gives 0 without a remote config, which the back handlers take as no advert.
int ForcedBackAds() {
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  return remote ? remote->forceAds_backscene : 0;
}

}  // namespace

// LevelMold and ItemSelectCar reach the menu through instance, so it is offered here, ahead of the
// set-up in Start.
void MainMenuManager::Awake() {
  instance::FirstWins(instance, *this);
}

void MainMenuManager::Start() {
  // The position in listCar is the car number that ItemSelectCar hands back to ChangeCar, so
  // reordering the list changes which car a thumbnail selects. An empty slot still uses up its
  // number.
  for (size_t i = 0; i < listCar.size(); ++i)
    if (listCar[i]) listCar[i]->indexCar = static_cast<int>(i);
  // Time scale and listener volume are global, so a scene that ran before may have left them
  // changed.
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  // Must come before ShowCar, which is given the currentVehicle that is read from the store here.
  SetValues();
  UIManager::Instance()->UpdatePoints();
  CreateLevel();
  StartCoroutine(showLoadingScene());
  ShowCar(currentVehicle);
  // The stored flag limits the welcome panel to the first start. This has to run before
  // CheckLogin7Day, which tests whether the panel is active to decide if the login popup must
  // wait.
  if (KeyValueStore::GetInt("firsttimepolicy", 0) == 0) {
    KeyValueStore::SetInt("firsttimepolicy", 1);
    AnimationPopup::Open(thanksGiving);
    DisableCameraScript();
  }
  Device::state().busyIndicator = false;
  CheckLogin7Day();
  // The login day counts on days the login popup stays shut too (after the check, which may
  // move it on): the levels' first-day analytics go by it.
  GameManager::Instance()->countLogin = UILogin7Day::GetCountDayLogin();
  SetupTextWatchAdsUnlockCar();
}

void MainMenuManager::Update() {
  if (Input::GetKeyUp(Key::Back)) BackScene();
  // The day's login reward waits for the welcome panel to close, rather than opening under it.
  if (loginAfterWelcome_ && !(thanksGiving && thanksGiving->activeSelf())) {
    // Cleared as the popup opens, so that it opens once and not again on each following frame.
    loginAfterWelcome_ = false;
    AnimationPopup::Open(uiLogin7Day);
  }
}

void MainMenuManager::SetValues() {
  GameManager::StoreFirstStartDefaults();
  // The player's graphics choice; "auto" is the stunt levels' rule, where the menu leads.
  GraphicsQuality::Apply(4, 2);
  Highlight(KeyValueStore::GetInt("Controls", 0));
  // The stored number may not fit the present car list, so it goes through StoredIndex with the
  // bounds 0 and lastCar() before it is used.
  currentVehicle = StoredIndex(KeyValueStore::GetInt("SelectedVehicle", 0), 0, lastCar(), "car");
  if (BackGroundMusic && !listSoundBG.empty()) {
    // The clip must be set before Play. The track is started even when sound is off: SoundIcons
    // then sets its volume to 0, and ControlSound can bring it back without starting it again.
    BackGroundMusic->clip = listSoundBG[static_cast<size_t>(
        Engine::Current().random().Range(0, static_cast<int>(listSoundBG.size())))];
    BackGroundMusic->Play();
  }
  // A missing entry reads as 0, which is sound off. A value other than 0 or 1 leaves CheckSound,
  // the icons and the volumes untouched.
  int sound = KeyValueStore::GetInt("SoundControl", 0);
  if (sound != 0 && sound != 1) return;
  CheckSound = sound == 1;
  SoundIcons(CheckSound);
}

// One scheme is lit at a time: 1 is steering, 2 is tilt, and any other number, the default 0
// included, falls to the buttons.
void MainMenuManager::Highlight(int scheme) {
  Tint(ButtonsControlIMG, scheme != 1 && scheme != 2 ? colorSelect : colorUnSelect);
  Tint(SteeringControlsIMG, scheme == 1 ? colorSelect : colorUnSelect);
  Tint(TiltControlsIMG, scheme == 2 ? colorSelect : colorUnSelect);
}

// Sound off means volume 0, not a stopped source. When on, the music stays at 0.8, below the
// button sounds at 1.0.
void MainMenuManager::SoundIcons(bool on) {
  Show(ImgSoundOn, on);
  Show(ImgSoundOff, !on);
  SetVolumes(on ? 0.8f : 0, on ? 1.0f : 0);
}

void MainMenuManager::SetVolumes(float music, float buttons) {
  if (BackGroundMusic) BackGroundMusic->volume = music;
  if (ButtonClickSound) ButtonClickSound->volume = buttons;
  if (ButtonBackSound) ButtonBackSound->volume = buttons;
}

// The panel stays up for 0.1 plus TimetoWait: the coroutine ends after its short wait and leaves
// the hiding to the delayed call.
Co MainMenuManager::showLoadingScene() {
  Show(LoadingPanel, true);
  co_await Wait(0.1);
  Invoke([this] { HideLoading(); }, TimetoWait);
}

void MainMenuManager::StartLoadingScene() {
  StartCoroutine(showLoadingScene());
}

void MainMenuManager::HideLoading() {
  Show(LoadingPanel, false);
}

// Takes the name by value because the coroutine suspends: its frame keeps its own copy, whereas a
// reference could outlive the caller's temporary string.
Co MainMenuManager::LoadModeScene(std::string scene) {
  Show(LoadingPanel, true);
  // Its data is read while the panel shows, rather than in the scene's first frame.
  SceneManager::PrepareScene(scene);
  co_await Wait(1);
  auto load = SceneManager::LoadSceneAsync(scene);
  // Only the progress display depends on the panel and its LoadingOverlay; the load has already
  // been requested by this point.
  if (LoadingPanel && load)
    if (auto* overlay = LoadingPanel->GetComponent<LoadingOverlay>()) overlay->Follow(load);
}

// Not a coroutine itself: it returns the one that LoadModeScene creates, and the caller passes
// that to StartCoroutine, as LoadScene does.
Co MainMenuManager::StartScene() {
  return LoadModeScene("Game");
}

Co MainMenuManager::StartRacingScene() {
  return LoadModeScene("SecondMode");
}

Co MainMenuManager::StartDerbyScene() {
  return LoadModeScene("DerbyMode");
}

Co MainMenuManager::StartRacingSceneTrial() {
  return LoadModeScene("SecondModeTrial");
}

Co MainMenuManager::StartDerbySceneTrial() {
  return LoadModeScene("DerbyModeTrial");
}

// The three loaders share one signature, so that LevelMold can choose between them through a
// single member-function pointer.
void MainMenuManager::LoadScene() {
  StartCoroutine(StartScene());
}

void MainMenuManager::LoadRacingScene() {
  StartCoroutine(StartRacingScene());
}

void MainMenuManager::LoadDerbygScene() {
  StartCoroutine(StartDerbyScene());
}

// Here 1 is racing and 2 is derby, unlike SelectMode, where 3 is racing and 2 is stunts. The level
// is stored before the load begins, so it is in place when the trial scene starts. Other numbers
// do nothing.
void MainMenuManager::ClickPlayTrial(int mode) {
  if (mode == 1) {
    KeyValueStore::SetInt(GameManager::CurrentLevel, 1);
    StartCoroutine(StartRacingSceneTrial());
  } else if (mode == 2) {
    KeyValueStore::SetInt(GameManager::CurrentLevel, 4);
    StartCoroutine(StartDerbySceneTrial());
  }
}

// Mode 3 opens the racing grid and 2 the stunt grid, each with its own state for BackScene. Any
// other number changes no panel or state here and is only passed on to ChangeMode.
void MainMenuManager::SelectMode(int mode) {
  playButtonSound();
  if (mode == 3) {
    Show(modeSelection, false);
    Show(RaceLevelSelectionPanel, true);
    stateMenu = StateMenu::SelectLevelRaceMode;
  } else if (mode == 2) {
    Show(modeSelection, false);
    Show(LevelSelectionPanel, true);
    stateMenu = StateMenu::SelectLevelStuntMode;
  }
  UIManager::Instance()->ChangeMode(mode);
}

// Passes 2, the number that SelectMode also uses for the stunt levels.
void MainMenuManager::MoveStuntMode() {
  OpenGrid(LevelSelectionPanel, 2);
}

// From the mode choice or the locked-mode popup straight to a mode's level grid.
void MainMenuManager::OpenGrid(const Ref<GameObject>& grid, int mode) {
  Show(grid, true);
  Show(PopUnlockMode, false);
  Show(modeSelection, false);
  UIManager::Instance()->ChangeMode(mode);
  playButtonSound();
}

// The unlock is granted only in the callback. The Ref is tested there because the menu may be
// destroyed while the video plays.
void MainMenuManager::WatchAdsUnlockDerbyMode() {
  Ref<MainMenuManager> self(this);
  AdRequest::Rewarded("Ads_Unlock_DerbyMode", [self] {
    if (self) self->WatchAdsUnlockDerbyModeSuccess();
  });
}

void MainMenuManager::WatchAdsUnlockDerbyModeSuccess() {
  KeyValueStore::SetInt(GameManager::ModeLocks, 1);
  OpenGrid(DerbyLevelSelectionPanel, 1);
}

void MainMenuManager::WatchAdsUnlockRacingMode() {
  Ref<MainMenuManager> self(this);
  AdRequest::Rewarded("Ads_Unlock_RacingMode", [self] {
    if (self) self->WatchAdsUnlockRacingModeSuccess();
  });
}

void MainMenuManager::WatchAdsUnlockRacingModeSuccess() {
  // The same value that LevelMold::Success stores when a stunt level opens racing. It is written
  // first, so that the refresh below can go by it.
  KeyValueStore::SetInt(GameManager::ModeLocks, 2);
  // The racing card's padlock goes with the lock, not at the next visit.
  if (ModesLocksHandler* locks = ModesLocksHandler::instance.get()) locks->checkModesLocks();
  OpenGrid(RaceLevelSelectionPanel, 3);
}

void MainMenuManager::BackScene() {
  // Each press goes back one screen. From the racing grid the states run SelectLevelRaceMode,
  // SelectMode, Menu, Main, and a fourth press asks for the exit popup.
  switch (stateMenu) {
    case StateMenu::Main:
      ShowPopExit();
      break;
    case StateMenu::Menu:
      BackSceneStart();
      break;
    case StateMenu::SelectMode:
      // The derby arenas open from the mode choice without a state of their own: back from
      // them returns to the mode choice, as from the other grids.
      if (DerbyLevelSelectionPanel && DerbyLevelSelectionPanel->activeSelf())
        BackSceneSelectMode();
      else
        BackSceneMenu();
      break;
    case StateMenu::SelectLevelStuntMode:
    case StateMenu::SelectLevelRaceMode:
      BackSceneSelectMode();
      break;
  }
}

void MainMenuManager::BackSceneStart() {
  playButtonBackSound();
  Ref<MainMenuManager> self(this);
  // One callback serves both ways, run directly or handed to the advert request. The state changes
  // inside it together with the panels, so stateMenu stays Menu for as long as the car screen is
  // still showing.
  auto back = [self] {
    if (!self) return;
    self->stateMenu = StateMenu::Main;
    Show(self->MainMenuCar, false);
    Show(self->startPanel, true);
    Show(self->btnQuit, true);
    Show(self->btnBackStart, false);
  };
  if (ForcedBackAds() > 0)
    AdRequest::Interstitial(Constant::InterAd_BackScene_Start, back);
  else
    back();
}

void MainMenuManager::BackSceneMenu() {
  playButtonBackSound();
  Ref<MainMenuManager> self(this);
  auto back = [self] {
    if (!self) return;
    self->stateMenu = StateMenu::Menu;
    Show(self->MainMenuCar, true);
    Show(self->modeSelection, false);
    // Undoes the DisableCameraScript of SelectCar; without it EnableTouch would stay false after
    // the return to the cars.
    self->EnableCameraScript();
  };
  if (ForcedBackAds() > 0)
    AdRequest::Interstitial(Constant::InterAd_BackScene_Menu, back);
  else
    back();
}

// Hides all three grids without asking which one was open, so it serves each of them. Unlike the
// two steps further back, it requests no advert and changes the screen directly.
void MainMenuManager::BackSceneSelectMode() {
  playButtonBackSound();
  stateMenu = StateMenu::SelectMode;
  Show(modeSelection, true);
  Show(LevelSelectionPanel, false);
  Show(RaceLevelSelectionPanel, false);
  Show(DerbyLevelSelectionPanel, false);
}

// The forward counterpart of BackSceneStart: it switches the same four objects the other way, so
// an object added to one belongs in the other too.
void MainMenuManager::ClickButtonPlayStarPanel() {
  playButtonSound();
  stateMenu = StateMenu::Menu;
  Show(MainMenuCar, true);
  Show(startPanel, false);
  Show(btnQuit, false);
  Show(btnBackStart, true);
}

// Stores the car on show as the player's choice, which SetValues reads back at the next start of
// the menu. Camera touch goes off because the cars are hidden behind the mode choice;
// BackSceneMenu turns it on again.
void MainMenuManager::SelectCar() {
  stateMenu = StateMenu::SelectMode;
  KeyValueStore::SetInt("SelectedVehicle", currentVehicle);
  playButtonSound();
  Show(MainMenuCar, false);
  Show(modeSelection, true);
  DisableCameraScript();
}

// The exit panel is a popup over the start screen, so stateMenu stays Main, and another back press
// comes here again.
void MainMenuManager::ShowPopExit() {
  playButtonBackSound();
  Ref<MainMenuManager> self(this);
  AdRequest::Interstitial(Constant::InterAd_Quit, [self] {
    if (self) AnimationPopup::Open(self->ExitPanel);
  });
}

void MainMenuManager::ExitYesClick() {
  Device::Quit();
}

// The number stored by each of these three setters must be the one Highlight expects, as SetValues
// passes the stored value straight to it: 0 for buttons, 1 for steering, 2 for tilt.
void MainMenuManager::SetSteeringControls() {
  KeyValueStore::SetInt("Controls", 1);
  Highlight(1);
}

void MainMenuManager::SettiltControls() {
  KeyValueStore::SetInt("Controls", 2);
  Highlight(2);
}

void MainMenuManager::SetButtonControls() {
  KeyValueStore::SetInt("Controls", 0);
  Highlight(0);
}

// CheckSound is the live state and the store its copy, written as 1 for on and 0 for off, the same
// coding that SetValues reads.
void MainMenuManager::ControlSound() {
  CheckSound = !CheckSound;
  KeyValueStore::SetInt("SoundControl", CheckSound ? 1 : 0);
  SoundIcons(CheckSound);
}

// Shares its success handler with WatchAdsGet200Coin and differs in the advert placement. The
// number is only passed on to the coin effect.
void MainMenuManager::WatchAdsGet1000Coin(int number) {
  Ref<MainMenuManager> self(this);
  AdRequest::Rewarded("Ads_Get1000Coin_Menu2", [self, number] {
    if (self) self->WatchAdsGet200CoinSuccess(number);
  });
}

void MainMenuManager::WatchAdsGet200Coin(int number) {
  Ref<MainMenuManager> self(this);
  AdRequest::Rewarded("Ads_Get200Coin", [self, number] {
    if (self) self->WatchAdsGet200CoinSuccess(number);
  });
}

void MainMenuManager::WatchAdsGet200CoinSuccess(int number) {
  // The total is stored before the effect starts, so the coins are kept even if the player leaves
  // during the animation.
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + 1000);
  UIManager::Instance()->StartEffect200Coin(number);
  GameManager::Instance()->IncreaseCountWatchAds();
}

// A missing total counts as 0, so a first reward of 500 stores 500. The start position matters to
// the effect alone.
void MainMenuManager::IncreaseTotalPoint(int point, Vector3 posStart) {
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + point);
  UIManager::Instance()->StartEffectDailyMission(posStart, point);
}

// Day 7 still goes on to the claim check; from day 8 the calendar is over, and both its button and
// its popup are hidden. When today's reward is already claimed nothing opens, but the button is
// left as it was for ShowPopLogin7D.
void MainMenuManager::CheckLogin7Day() {
  if (UILogin7Day::GetCountDayLogin() > 7) {
    Show(button7Day, false);
    Show(uiLogin7Day, false);
  } else if (!UILogin7Day::CheckClaimedLogin()) {
    // The welcome panel opened by Start goes first; the flag leaves it to Update to open the
    // calendar once that panel is closed.
    if (thanksGiving && thanksGiving->activeSelf())
      loginAfterWelcome_ = true;
    else
      AnimationPopup::Open(uiLogin7Day);
  }
}

void MainMenuManager::ShowPopLogin7D() {
  AnimationPopup::Open(uiLogin7Day);
}

void MainMenuManager::ActivatePanel(GameObject* panel) {
  AnimationPopup::Open(panel);
}

void MainMenuManager::DeactivatePanel(GameObject* panel) {
  if (panel) panel->SetActive(false);
}

// Changes only the touch flag, so the camera script itself is neither enabled nor disabled.
void MainMenuManager::EnableCameraScript() {
  if (CameraScript) CameraScript->EnableTouch = true;
}

void MainMenuManager::DisableCameraScript() {
  if (CameraScript) CameraScript->EnableTouch = false;
}

void MainMenuManager::playButtonSound() {
  Play(ButtonClickSound);
}

void MainMenuManager::playButtonBackSound() {
  Play(ButtonBackSound);
}

}  // namespace tv

namespace tv {
namespace {
using M = MainMenuManager;
// Registers the menu's members under string names during static initialization, so renaming a
// member here must be matched wherever that name is looked up. SetValues and Setvalues are two
// separate entries that differ only in case. Instance takes a function and not a pointer, because
// no menu exists yet when this runs.
[[maybe_unused]] const auto kReflect =
    Reflect<MainMenuManager>("MainMenuManager")
        .Instance([] { return MainMenuManager::instance.get(); })
        .Field("stateMenu", &M::stateMenu)
        .Field("startPanel", &M::startPanel)
        .Field("btnQuit", &M::btnQuit)
        .Field("btnBackStart", &M::btnBackStart)
        .Field("MainMenuCar", &M::MainMenuCar)
        .Field("modeSelection", &M::modeSelection)
        .Field("LevelSelectionPanel", &M::LevelSelectionPanel)
        .Field("RaceLevelSelectionPanel", &M::RaceLevelSelectionPanel)
        .Field("DerbyLevelSelectionPanel", &M::DerbyLevelSelectionPanel)
        .Field("PopUnlockMode", &M::PopUnlockMode)
        .Field("LoadingPanel", &M::LoadingPanel)
        .Field("ExitPanel", &M::ExitPanel)
        .Field("thanksGiving", &M::thanksGiving)
        .Field("uiLogin7Day", &M::uiLogin7Day)
        .Field("button7Day", &M::button7Day)
        .Field("CameraScript", &M::CameraScript)
        .Field("BackGroundMusic", &M::BackGroundMusic)
        .Field("ButtonClickSound", &M::ButtonClickSound)
        .Field("ButtonBackSound", &M::ButtonBackSound)
        .Field("listSoundBG", &M::listSoundBG)
        .Field("ButtonsControlIMG", &M::ButtonsControlIMG)
        .Field("SteeringControlsIMG", &M::SteeringControlsIMG)
        .Field("TiltControlsIMG", &M::TiltControlsIMG)
        .Field("ImgSoundOn", &M::ImgSoundOn)
        .Field("ImgSoundOff", &M::ImgSoundOff)
        .Field("CheckSound", &M::CheckSound)
        .Field("colorSelect", &M::colorSelect)
        .Field("colorUnSelect", &M::colorUnSelect)
        .Field("TimetoWait", &M::TimetoWait)
        .Field("currentVehicle", &M::currentVehicle)
        .Field("PlayerVehicles", &M::PlayerVehicles)
        .Field("Player", &M::Player)
        .Field("SpawnObject", &M::SpawnObject)
        .Field("CarUnlockingPoints", &M::CarUnlockingPoints)
        .Field("PlayBTN", &M::PlayBTN)
        .Field("BuyBTN", &M::BuyBTN)
        .Field("vehiclePrice", &M::vehiclePrice)
        .Field("ColorSelectionPanel", &M::ColorSelectionPanel)
        .Field("insufficeintCoinsPanel", &M::insufficeintCoinsPanel)
        .Field("buySuccessCoinsPanel", &M::buySuccessCoinsPanel)
        .Field("btnWatchAdsUnlockCar", &M::btnWatchAdsUnlockCar)
        .Field("txtCurrentCountWatchAds", &M::txtCurrentCountWatchAds)
        .Field("txtMaxCountWatchAds", &M::txtMaxCountWatchAds)
        .Field("imageFillSpeed", &M::imageFillSpeed)
        .Field("imageFillAcelerate", &M::imageFillAcelerate)
        .Field("imageFillControl", &M::imageFillControl)
        .Field("listCar", &M::listCar)
        .Field("CarsMAterial", &M::CarsMAterial)
        .Field("Colors", &M::Colors)
        .Static("maxCountWatchAds", &M::maxCountWatchAds)
        .Static("valueSpeed", &M::valueSpeed)
        .Static("valueAcelerate", &M::valueAcelerate)
        .Static("valueControl", &M::valueControl)
        .Field("levelStuntsMold", &M::levelStuntsMold)
        .Field("levelRaceMold", &M::levelRaceMold)
        .Field("levelStuntsParent", &M::levelStuntsParent)
        .Field("levelRaceParent", &M::levelRaceParent)
        .Field("countLevelStunts", &M::countLevelStunts)
        .Field("countLevelRace", &M::countLevelRace)
        .Field("ListLevelStunts", &M::ListLevelStunts)
        .Field("ListLevelRace", &M::ListLevelRace)
        .Field("sprite_LevelLock", &M::sprite_LevelLock)
        .Field("sprite_LevelUnlock", &M::sprite_LevelUnlock)
        .Field("LevelBTNs", &M::LevelBTNs)
        .Field("RaceLevelBTNs", &M::RaceLevelBTNs)
        .Field("DerbyLevelBTNs", &M::DerbyLevelBTNs)
        .Field("Locks", &M::Locks)
        .Field("RaceLocks", &M::RaceLocks)
        .Field("DerbyLocks", &M::DerbyLocks)
        .Field("currentLevel", &M::currentLevel)
        .Op("ClickButtonPlayStarPanel", &M::ClickButtonPlayStarPanel)
        .Op("SelectCar", &M::SelectCar)
        .Op("SelectMode", &M::SelectMode)
        .Op("MoveStuntMode", &M::MoveStuntMode)
        .Op("BackScene", &M::BackScene)
        .Op("BackSceneStart", &M::BackSceneStart)
        .Op("BackSceneMenu", &M::BackSceneMenu)
        .Op("BackSceneSelectMode", &M::BackSceneSelectMode)
        .Op("WatchAdsUnlockDerbyMode", &M::WatchAdsUnlockDerbyMode)
        .Op("WatchAdsUnlockRacingMode", &M::WatchAdsUnlockRacingMode)
        .Op("ClickPlayTrial", &M::ClickPlayTrial)
        .Op("LoadScene", &M::LoadScene)
        .Op("LoadRacingScene", &M::LoadRacingScene)
        .Op("LoadDerbygScene", &M::LoadDerbygScene)
        .Op("StartLoadingScene", &M::StartLoadingScene)
        .Op("showLoadingScene", &M::showLoadingScene)
        .Op("StartScene", &M::StartScene)
        .Op("StartRacingScene", &M::StartRacingScene)
        .Op("StartDerbyScene", &M::StartDerbyScene)
        .Op("StartRacingSceneTrial", &M::StartRacingSceneTrial)
        .Op("StartDerbySceneTrial", &M::StartDerbySceneTrial)
        .Op("ShowPopExit", &M::ShowPopExit)
        .Op("ExitYesClick", &M::ExitYesClick)
        .Op("SetSteeringControls", &M::SetSteeringControls)
        .Op("SettiltControls", &M::SettiltControls)
        .Op("SetButtonControls", &M::SetButtonControls)
        .Op("ControlSound", &M::ControlSound)
        .Op("SetValues", &M::SetValues)
        .Op("WatchAdsGet1000Coin", &M::WatchAdsGet1000Coin)
        .Op("WatchAdsGet200Coin", &M::WatchAdsGet200Coin)
        .Op("IncreaseTotalPoint", &M::IncreaseTotalPoint)
        .Op("ShowPopLogin7D", &M::ShowPopLogin7D)
        .Op("ActivatePanel", &M::ActivatePanel)
        .Op("DeactivatePanel", &M::DeactivatePanel)
        .Op("EnableCameraScript", &M::EnableCameraScript)
        .Op("DisableCameraScript", &M::DisableCameraScript)
        .Op("playButtonSound", &M::playButtonSound)
        .Op("playButtonBackSound", &M::playButtonBackSound)
        .Op("SettingBTn", &M::SettingBTn)
        .Op("ExitNoClick", &M::ExitNoClick)
        .Op("rewardADShow", &M::rewardADShow)
        .Op("NextCar", &M::NextCar)
        .Op("PreviousCar", &M::PreviousCar)
        .Op("ChangeCar", &M::ChangeCar)
        .Op("CheckVehicle", &M::CheckVehicle)
        .Op("SetUpUnlockCar", &M::SetUpUnlockCar)
        .Op("BuyVehicle", &M::BuyVehicle)
        .Op("WatchAdsUnlockCar", &M::WatchAdsUnlockCar)
        .Op("UnlockCar", &M::UnlockCar)
        .Op("NextCarUnlockLV89", &M::NextCarUnlockLV89)
        .Op("ChangeColor", &M::ChangeColor)
        .Op("SetupTextWatchAdsUnlockCar", &M::SetupTextWatchAdsUnlockCar)
        .Op("CreateLevel", &M::CreateLevel)
        .Op("UnlockNextLevel", &M::UnlockNextLevel)
        .Op("CheckLockLevels", &M::CheckLockLevels)
        .Op("Setvalues", &M::Setvalues);
}  // namespace
}  // namespace tv
