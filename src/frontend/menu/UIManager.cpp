/*
 * Runs the menu's coin counter, popups, sky, daily-mission badge and big-bonus button. Start links
 * it to the game manager and sets the first state; Update then advances the bonus countdown and
 * turns the sky. Rewards share one path: the coins are stored first, then the counter runs up to
 * the stored balance while coins fly towards it. Mission notices are recounted in full each time,
 * at Start and whenever the game manager reports a change in watched ads.
 */
#include "frontend/menu/UIManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/Mode.h"
#include "effects/CoinFlight.h"
#include "effects/EffectUpScore.h"
#include "frontend/daily/DailyMission.h"
#include "frontend/menu/MainMenuManager.h"
#include "frontend/popups/PopSkybox.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "services/ads/AdRequest.h"
#include "ui/AnimationPopup.h"
#include "ui/RatingStars.h"
#include "ui/SkyChoice.h"

namespace tv {

namespace {

int Balance() {
  return KeyValueStore::GetInt(GameManager::TotalPoint, 0);
}

// 120 -> "2:00", 65 -> "1:05".
std::string MinutesSeconds(int seconds) {
  // The remainder is padded by hand, so 65 gives 1 and 5 and becomes "1:05".
  std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") + s;
}

}  // namespace

// The game manager is fetched first because the mission check reads its counters. The bonus button
// starts disabled and stays so until the countdown ends.
void UIManager::Start() {
  gameManager = GameManager::Instance();
  gameManager->stateScene = StateScene::Menu;
  Ref<UIManager> self(this);
  gameManager->onCountWatchAdsChanged = [self] {
    if (self) self->StartCheckMission();
  };
  UpdatePoints();
  if (btnBigBonus) btnBigBonus->interactable = false;
  StartCheckMission();
  ChooseSky();
}

// Removes the callback set in Start so the game manager does not keep one for a destroyed menu.
// The pointer is null if Start has not run.
void UIManager::OnDestroy() {
  if (gameManager) gameManager->onCountWatchAdsChanged = nullptr;
}

// When no sky is picked, the one set in the scene stays.
void UIManager::ChooseSky() {
  if (auto sky = SkyChoice::Pick(Skyboxes)) currentSkybox = sky;
}

void UIManager::Update() {
  CheckFillBigBonus();
  RotateSkybox();
}

// The angle comes from total time rather than a running sum, so it does not depend on the frame
// rate: at speed 2, 30 s gives 60.
void UIManager::RotateSkybox() {
  if (Rotateskybox && currentSkybox)
    currentSkybox->SetFloat("_Rotation", static_cast<float>(Time::time()) * skyboxRotationSpeed);
}

void UIManager::UpdatePoints() {
  if (TotalCoins) TotalCoins->text = std::to_string(Balance());
}

// Runs the counter from the old amount to the stored balance, so the coins must already be in the
// store. A label without the effect gets the final number at once.
void UIManager::CountUp(int from) {
  if (!TotalCoins) return;
  if (auto* effect = TotalCoins->gameObject().GetComponent<EffectUpScore>())
    effect->StartEffect(static_cast<float>(Balance()), static_cast<float>(from));
  else
    UpdatePoints();
}

// Call after storing the 200 coins: a balance of 1200 counts from 1000 to 1200. The number picks
// the spot the coins fly from.
void UIManager::StartEffect200Coin(int numberPos) {
  CountUp(Balance() - 200);
  StartCoroutine(StartEffCoin(numberPos));
}

// The same for any amount, with the flight starting at spot 3.
void UIManager::StartEffectCoin(int point) {
  CountUp(Balance() - point);
  StartCoroutine(StartEffCoin(3));
}

// The same again, but the coins start at the position the caller passes in.
void UIManager::StartEffectDailyMission(Vector3 pos, int point) {
  CountUp(Balance() - point);
  StartCoroutine(StartEffCoinDailyMission(pos));
}

// Spots are numbered from 1; any other number gives null, and the flight then gets no start
// position.
Transform* UIManager::StartPoint(int number) const {
  switch (number) {
    case 1:
      return posStartEffCoin1.get();
    case 2:
      return posStartEffCoin2.get();
    case 3:
      return posStartEffCoin3.get();
    case 4:
      return posStartEffCoin4.get();
    default:
      return nullptr;
  }
}

// This is a plain function that returns CoinFlight's coroutine, so the start position is read at
// the call and not later. A missing spot or label is passed on as empty.
Co UIManager::StartEffCoin(int number) {
  std::optional<Vector3> from;
  if (Transform* start = StartPoint(number)) from = start->position();
  Ref<Transform> to;
  if (TotalCoins) to = &TotalCoins->transform();
  return CoinFlight(effcoin, from, to);
}

// Depth is flattened to 0, so the flight starts on that plane whatever z the caller's position
// has.
Co UIManager::StartEffCoinDailyMission(Vector3 posStart) {
  Ref<Transform> to;
  if (TotalCoins) to = &TotalCoins->transform();
  posStart.z = 0;
  return CoinFlight(effcoin, posStart, to);
}

void UIManager::ScaleIconCoin() {
  if (!posEndEffCoin) return;
  Tweener& tweener = Engine::Current().tweener();
  Ref<Text> text = TotalCoins;
  tweener.Scale(*posEndEffCoin, Vector3::one() * 1.2f, 0.05f, [text, &tweener] {
    if (text) tweener.Scale(text->transform(), Vector3::one(), 0.05f);
  });
}

void UIManager::ShowPopSetting() {
  AnimationPopup::Open(popSetting);
}

void UIManager::ShowPopSkybox() {
  AnimationPopup::Open(popSkybox);
  if (PopSkybox* pop = PopSkybox::instance.get()) pop->CallStart();
}

void UIManager::HidePopSkybox() {
  AnimationPopup::Close(popSkybox);
}

void UIManager::ShowDailyMission() {
  AnimationPopup::Open(popDailyMission);
  if (!popDailyMission) return;
  if (auto* daily = popDailyMission->GetComponent<DailyMission>()) daily->CallStart();
}

// Puts the popup back to its rating side, since an earlier rating may have left the thanks
// showing. activeRate marks it as open for ShowRateSuccess.
void UIManager::ShowPopRateUs(bool /*clickButtonRate*/) {
  activeRate = true;
  Show(Rate, true);
  Show(Rate_success, false);
  AnimationPopup::Open(popRate);
  RatingStars::Offer(_Star, starOn);
}

void UIManager::Rate_Star(int index) {
  RatingStars::Rate(index, _Star, starOn, starOff);
  StartCoroutine(ShowRateSuccess());
}

// The stars stay for 2 s and the thanks for half a second. If the popup was closed meanwhile,
// activeRate is false and it is not closed again.
Co UIManager::ShowRateSuccess() {
  co_await Wait(2);
  Show(Rate, false);
  Show(Rate_success, true);
  co_await Wait(0.5);
  if (activeRate) HintPopRate(false);
}

void UIManager::HintPopRate(bool /*autoHint*/) {
  activeRate = false;
  AnimationPopup::Close(popRate);
}

// The car number is kept until the notice is closed, when HintPopNotiUnlockCar shows that car.
void UIManager::ShowPopNotiUnlockCar(int levelCar) {
  AnimationPopup::Open(popNotiUnlockCar);
  levelCarNoticeUnlock = levelCar;
}

// Closing the notice leads to the new car: the camera script is turned on, the hand shows for 4 s
// and the garage opens on the car. The menu skips a number it has no car for.
void UIManager::HintPopNotiUnlockCar() {
  AnimationPopup::Close(popNotiUnlockCar);
  MainMenuManager* menu = MainMenuManager::instance.get();
  if (menu) menu->EnableCameraScript();
  StartCoroutine(HintHandUnlockCar(4));
  if (menu) menu->NextCarUnlockLV89(levelCarNoticeUnlock);
}

void UIManager::ShowHandUnlockCar(float time) {
  StartCoroutine(HintHandUnlockCar(time));
}

Co UIManager::HintHandUnlockCar(float time) {
  Show(handUnlockCar, true);
  co_await Wait(time);
  Show(handUnlockCar, false);
}

// Buttons count modes from 1 and the enum from 0, so 1 is stored as 0 and 5 as 4. Mode 5 also
// starts the online derby at once; numbers outside 1 to 5 do nothing.
void UIManager::ChangeMode(int mode) {
  if (mode >= 1 && mode <= 5) GameManager::Instance()->currentMode = static_cast<Mode>(mode - 1);
  if (mode == 5) PlayDerByModeOnline();
}

// The loading panel goes up before the network is checked. Offline it stays up with the popup
// until ClosePopInternet hides both.
void UIManager::PlayDerByModeOnline() {
  if (MainMenuManager* menu = MainMenuManager::instance.get()) Show(menu->LoadingPanel, true);
  if (Device::state().network != NetworkReachability::NotReachable)
    SceneManager::LoadScene("DerbyModeOnline");
  else
    AnimationPopup::Open(popInternet);
}

void UIManager::ClosePopInternet() {
  Show(popInternet, false);
  if (MainMenuManager* menu = MainMenuManager::instance.get()) Show(menu->LoadingPanel, false);
}

// Starts again from zero, so repeated calls do not add up. A mission whose stored flag is 1 has
// been collected and no longer counts.
void UIManager::StartCheckMission() {
  countNotice = 0;
  for (size_t n = 0; n < mission.size(); ++n)
    if (KeyValueStore::GetInt(GameManager::CollectMission + std::to_string(n), 0) != 1)
      CheckMission(static_cast<int>(n));
  SetUpButtonDailyMission();
}

// Mission 0 is about watched ads and the later ones about wins, shifted by one: mission 2 is
// measured against maxCountWin[1]. A number past that table adds no notice.
void UIManager::CheckMission(int number) {
  const GameManager& game = *GameManager::Instance();
  if (number == 0) {
    if (game.countWatchAds >= maxCountAds) ++countNotice;
  } else if (number >= 1 && number <= static_cast<int>(maxCountWin.size())) {
    if (game.countWinGame >= maxCountWin[static_cast<size_t>(number - 1)]) ++countNotice;
  }
}

void UIManager::SetUpButtonDailyMission() {
  SetUpButtonDailyMission(countNotice);
}

// The text is written just when there is something to report; at 0 the badge is hidden and its old
// number does not matter.
void UIManager::SetUpButtonDailyMission(int notice) {
  Show(noticeDailyMission, notice > 0);
  if (notice > 0 && txtNoticeDailyMission) txtNoticeDailyMission->text = std::to_string(notice);
}

// Runs every frame until the time is up, then rests until the bonus is claimed. With a maximum of
// 300 and 235 elapsed, 65 are left and the label reads "1:05"; a time past the maximum shows as
// "0:00".
void UIManager::CheckFillBigBonus() {
  if (fillBigBonusFull) return;
  const GameManager& game = *GameManager::Instance();
  int left = game.maxTimeBigBonus - game.currentTimeBigBonus;
  if (txtCountDownBigBonus) txtCountDownBigBonus->text = MinutesSeconds(std::max(left, 0));
  if (left <= 0) BigBonusFull();
}

// The flag is what stops CheckFillBigBonus from writing over "Watch Now" on the next frame.
void UIManager::BigBonusFull() {
  fillBigBonusFull = true;
  if (btnBigBonus) btnBigBonus->interactable = true;
  if (txtCountDownBigBonus) txtCountDownBigBonus->text = "Watch Now";
  if (animBigBonus) animBigBonus->Play("BigBonusAnimation");
}

// The reward is paid from the callback, and only if this object still exists by then.
void UIManager::WatchAdsBigBonus() {
  Ref<UIManager> self(this);
  AdRequest::Rewarded("Ads_Get_BigBonus", [self] {
    if (self) self->GetBigBonusSuccess();
  });
}

// Clearing the flag lets the countdown run again, so the timer is reset with it; otherwise the
// next Update could find the time already up.
void UIManager::GetBigBonusSuccess() {
  GameManager& game = *GameManager::Instance();
  game.ResetTimeBigBonus();
  fillBigBonusFull = false;
  if (btnBigBonus) btnBigBonus->interactable = false;
  if (animBigBonus) animBigBonus->Play("IdleBigBonus");
  game.IncreaseCountWatchAds();
  // Stored before the count starts, as CountUp reads the balance as its end: 500 becomes 2500 and
  // the label runs from 500 to 2500.
  KeyValueStore::SetInt(GameManager::TotalPoint, Balance() + 2000);
  CountUp(Balance() - 2000);
  StartCoroutine(StartEffCoin(2));
}

namespace {
using U = UIManager;
// Makes the fields and operations reachable by name. SetUpButtonDailyMission has two overloads
// under one name, so each needs a cast to say which is meant.
[[maybe_unused]] const auto kReflect =
    Reflect<UIManager>("UIManager")
        .Instance([] { return UIManager::Instance(); })
        .Field("popRate", &U::popRate)
        .Field("starOn", &U::starOn)
        .Field("starOff", &U::starOff)
        .Field("_Star", &U::_Star)
        .Field("Rate", &U::Rate)
        .Field("Rate_success", &U::Rate_success)
        .Field("popDailyMission", &U::popDailyMission)
        .Field("popSetting", &U::popSetting)
        .Field("popSkybox", &U::popSkybox)
        .Field("posStartEffCoin1", &U::posStartEffCoin1)
        .Field("posStartEffCoin2", &U::posStartEffCoin2)
        .Field("posStartEffCoin3", &U::posStartEffCoin3)
        .Field("posStartEffCoin4", &U::posStartEffCoin4)
        .Field("posEndEffCoin", &U::posEndEffCoin)
        .Field("effcoin", &U::effcoin)
        .Field("TotalCoins", &U::TotalCoins)
        .Field("currentSkybox", &U::currentSkybox)
        .Field("Skyboxes", &U::Skyboxes)
        .Field("Rotateskybox", &U::Rotateskybox)
        .Field("skyboxRotationSpeed", &U::skyboxRotationSpeed)
        .Field("popNotiUnlockCar", &U::popNotiUnlockCar)
        .Field("handUnlockCar", &U::handUnlockCar)
        .Field("levelCarNoticeUnlock", &U::levelCarNoticeUnlock)
        .Field("popInternet", &U::popInternet)
        .Field("activeRate", &U::activeRate)
        .Field("maxCountAds", &U::maxCountAds)
        .Field("maxCountWin", &U::maxCountWin)
        .Field("mission", &U::mission)
        .Field("countNotice", &U::countNotice)
        .Field("txtCountDownBigBonus", &U::txtCountDownBigBonus)
        .Field("animBigBonus", &U::animBigBonus)
        .Field("btnBigBonus", &U::btnBigBonus)
        .Field("fillBigBonusFull", &U::fillBigBonusFull)
        .Field("noticeDailyMission", &U::noticeDailyMission)
        .Field("txtNoticeDailyMission", &U::txtNoticeDailyMission)
        .Op("UpdatePoints", &U::UpdatePoints)
        .Op("StartEffect200Coin", &U::StartEffect200Coin)
        .Op("StartEffectCoin", &U::StartEffectCoin)
        .Op("StartEffectDailyMission", &U::StartEffectDailyMission)
        .Op("ScaleIconCoin", &U::ScaleIconCoin)
        .Op("StartEffCoin", &U::StartEffCoin)
        .Op("StartEffCoinDailyMission", &U::StartEffCoinDailyMission)
        .Op("ShowRateSuccess", &U::ShowRateSuccess)
        .Op("HintHandUnlockCar", &U::HintHandUnlockCar)
        .Op("ShowPopSetting", &U::ShowPopSetting)
        .Op("ShowPopSkybox", &U::ShowPopSkybox)
        .Op("HidePopSkybox", &U::HidePopSkybox)
        .Op("ShowDailyMission", &U::ShowDailyMission)
        .Op("ShowPopRateUs", &U::ShowPopRateUs)
        .Op("HintPopRate", &U::HintPopRate)
        .Op("Rate_Star", &U::Rate_Star)
        .Op("ShowPopNotiUnlockCar", &U::ShowPopNotiUnlockCar)
        .Op("HintPopNotiUnlockCar", &U::HintPopNotiUnlockCar)
        .Op("ShowHandUnlockCar", &U::ShowHandUnlockCar)
        .Op("ChangeMode", &U::ChangeMode)
        .Op("PlayDerByModeOnline", &U::PlayDerByModeOnline)
        .Op("ClosePopInternet", &U::ClosePopInternet)
        .Op("StartCheckMission", &U::StartCheckMission)
        .Op("SetUpButtonDailyMission", static_cast<void (U::*)()>(&U::SetUpButtonDailyMission))
        .Op("SetUpButtonDailyMission", static_cast<void (U::*)(int)>(&U::SetUpButtonDailyMission))
        .Op("BigBonusFull", &U::BigBonusFull)
        .Op("WatchAdsBigBonus", &U::WatchAdsBigBonus);
}  // namespace

}  // namespace tv
