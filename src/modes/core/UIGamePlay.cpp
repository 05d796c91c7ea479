/*
 * Runs the in-play HUD: the coins of the run, the lives and their popups, the reward display, the
 * rating popup and the notice of a car within reach. Events that affect the level itself are
 * passed to the LevelController of the game's current mode. Start resets the lives, which
 * MinusLife and ExtraLifeSuccess then change. ShowPopRateUs stores where to go next, and
 * HintPopRate acts on it when the popup closes.
 */
#include "modes/core/UIGamePlay.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "effects/CoinFlight.h"
#include "effects/EffectUpScore.h"
#include "modes/core/LevelController.h"
#include "modes/core/TimeFinished.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "services/ads/AdRequest.h"
#include "ui/AnimationPopup.h"
#include "ui/RatingStars.h"

namespace tv {

namespace {

// Looked up at each call rather than kept, so it follows `currentMode`; callers test the result
// for null.
LevelController* Controller() {
  return LevelController::For(GameManager::Instance()->currentMode);
}

void MoveX(const Ref<RectTransform>& button, float x) {
  if (!button) return;
  // The whole position is copied and written back so that only x changes.
  Vector3 at = button->anchoredPosition;
  at.x = x;
  button->SetAnchoredPosition(at);
}

}  // namespace

void UIGamePlay::Awake() {
  if (!GameManager::Instance()->ratioControll) return;
  // Wider than 16:9: the pedals and arrows move in from the screen's edges.
  MoveX(controll_gas, -120);
  MoveX(controll_brake, -320);
  MoveX(controll_left, 130);
  MoveX(controll_right, 350);
}

void UIGamePlay::Start() {
  GameManager& game = *GameManager::Instance();
  game.stateScene = StateScene::GamePlay;
  if (textPointsGamePlay) textPointsGamePlay->text = "00";
  Show(effCrack, false);
  currentLives = GameManager::MaxLives;
  // Lives are reset in every mode, but the text is written only in these two.
  if (game.currentMode == Mode::Stunts || game.currentMode == Mode::Racing)
    SetTextLives(currentLives);
}

void UIGamePlay::SetTextLives(int number) {
  if (text_Lives) text_Lives->text = std::to_string(number);
}

void UIGamePlay::MinusLife() {
  --currentLives;
  SetTextLives(currentLives);
}

void UIGamePlay::LifeLost() {
  Show(popLives, true);
  // The popup is shown before its countdown starts, and the controller hears of it last. A popup
  // without a TimeFinished simply has no countdown.
  if (popLives)
    if (auto* countdown = popLives->GetComponent<TimeFinished>()) countdown->CallStart();
  if (LevelController* controller = Controller()) controller->LifeLost();
}

void UIGamePlay::ShowPopupLiveButton() {
  // Game time stays stopped until HintPopupGetLive or ExtraLifeSuccess sets the scale back to 1.
  Time::SetTimeScale(0);
  Show(popLiveButton, true);
}

void UIGamePlay::HintPopupGetLive() {
  Time::SetTimeScale(1);
  Show(popLiveButton, false);
}

void UIGamePlay::ExtraLifeBTN() {
  // The reward arrives through a callback, by which time this HUD may be gone, so the callback
  // holds a Ref and tests it.
  Ref<UIGamePlay> self(this);
  AdRequest::Rewarded("Add_AddLife_Gameplay", [self] {
    if (self) self->ExtraLifeSuccess();
  });
}

// Ends either lives popup, whichever one led here, so both are hidden and time runs again. The six
// lives are added to what is left: 0 becomes 6, 2 becomes 8. The controller is told last, when the
// count and the time scale are already restored.
void UIGamePlay::ExtraLifeSuccess() {
  Debug::Log("Get life success");
  Time::SetTimeScale(1);
  currentLives += 6;
  SetTextLives(currentLives);
  Show(popLives, false);
  Show(popLiveButton, false);
  if (LevelController* controller = Controller()) controller->ExtraLifeSuccess();
}

void UIGamePlay::LevelFail() {
  Show(popLives, false);
  if (LevelController* controller = Controller()) controller->LevelFailLives();
}

void UIGamePlay::EarnCoinGameplay() {
  // The count rises at once and the flight below is only display: with the coin or one of its
  // three points unset, the pickup still counts but the text is not updated.
  pointsGamePlay += pointPlus;
  GameObject* coin = coinAnimUI.get();
  if (!coin || !posStartAnimCoin || !posMidAnimCoin || !posEndAnimCoin) return;
  coin->transform().SetPosition(posStartAnimCoin->position());
  coin->SetActive(true);
  Tweener& tweener = Engine::Current().tweener();
  Ref<UIGamePlay> self(this);
  Vector3 end = posEndAnimCoin->position();
  // Two half-second moves, the second started when the first completes, so the text changes about
  // a second after the pickup.
  tweener.Move(coin->transform(), posMidAnimCoin->position(), 0.5f, [self, coin, end, &tweener] {
    tweener.Move(coin->transform(), end, 0.5f, [self, coin] {
      coin->SetActive(false);
      // The HUD may be gone by the time the coin lands. The count is read here, not at the pickup,
      // so coins taken during the flight are included.
      if (!self || !self->textPointsGamePlay) return;
      if (auto* effect = self->textPointsGamePlay->gameObject().GetComponent<EffectUpScore>())
        effect->StartEffect(static_cast<float>(self->pointsGamePlay),
                            static_cast<float>(self->pointsGamePlay - self->pointPlus));
    });
  });
}

// The stored balance must already include `point` when this is called, because the earlier balance
// is worked out by subtraction. With 1200 stored and a reward of 200, the effect gets 1200 and
// 1000, and car prices from 1001 to 1200 are checked.
void UIGamePlay::EffectCoinReward(int number, int point) {
  int total = KeyValueStore::GetInt(GameManager::TotalPoint, 0);
  if (TotalCoins)
    if (auto* effect = TotalCoins->gameObject().GetComponent<EffectUpScore>())
      effect->StartEffect(static_cast<float>(total), static_cast<float>(total - point));
  NoticeCarInReach(total - point, total);
  // Stays empty when `number` is out of range or its entry is unset; the flight is started either
  // way.
  std::optional<Vector3> from;
  if (number >= 0 && number < static_cast<int>(posStartEffCoin.size()))
    if (Transform* start = posStartEffCoin[static_cast<size_t>(number)].get())
      from = start->position();
  Ref<Transform> to;
  if (TotalCoins) to = &TotalCoins->transform();
  StartCoroutine(CoinFlight(effcoin, from, to));
}

void UIGamePlay::CallEffCrack() {
  Show(effCrack, true);
  // The delayed call holds its own Ref to the object and so does not need this HUD.
  Ref<GameObject> crack = effCrack;
  Invoke([crack] { Show(crack, false); }, 2);
}

void UIGamePlay::ShowPopRateUs(bool nextlevel, int /*levelrate*/, bool backMenuAfter) {
  // Arms HintPopRate for one closing; the two flags below tell it where to go afterwards.
  showRate = true;
  nextLevel = nextlevel;
  backMenu = backMenuAfter;
  AnimationPopup::Open(popRate);
  RatingStars::Offer(_Star, starOn);
  Show(Rate, true);
  Show(Rate_success, false);
}

void UIGamePlay::Rate_Star(int index) {
  RatingStars::Rate(index, _Star, starOn, starOff);
  StartCoroutine(RateThanks());
}

// Keeps the chosen stars in view for 2 s, shows the thanks for half a second, then closes the
// popup, which also carries out the stored next step.
Co UIGamePlay::RateThanks() {
  co_await Wait(2);
  Show(Rate, false);
  Show(Rate_success, true);
  co_await Wait(0.5);
  HintPopRate(false);
}

void UIGamePlay::HintPopRate(bool /*autoHint*/) {
  // Only the first closing after ShowPopRateUs counts. If the popup is closed while RateThanks is
  // still waiting, the coroutine's own call ends here and does not move on a second time.
  if (!showRate) return;
  showRate = false;
  if (popRate)
    if (auto* popup = popRate->GetComponent<AnimationPopup>()) popup->HintBrisk();
  LevelController* controller = Controller();
  // `nextLevel` wins when both flags are set; with neither, the popup just closes and the scene
  // stays.
  if (nextLevel) {
    if (controller) controller->CallNextLevel();
  } else if (backMenu) {
    // This way back goes through the Stunts controller whatever the current mode, and does nothing
    // when there is none.
    if (LevelController* stunt = LevelController::For(Mode::Stunts)) stunt->LoadScene(1);
  }
}

// A reward that brings a car the player does not own within reach of the balance says so.
void UIGamePlay::NoticeCarInReach(int before, int after) {
  // Starts at 1, so car 0 is never announced. A price counts when it lies above the old balance
  // and no higher than the new one: going from 1000 to 1200, a price of 1200 qualifies, while 1000
  // was already affordable. A missing "car" key reads as 0, not owned. The first match in list
  // order ends the search, so one reward opens at most one notice.
  for (size_t car = 1; car < carPrices.size(); ++car) {
    int price = carPrices[car];
    if (price > before && price <= after &&
        KeyValueStore::GetInt("car" + std::to_string(car), 0) == 0) {
      ShowPopNotiUnlockCar(static_cast<int>(car));
      return;
    }
  }
}

void UIGamePlay::ShowPopNotiUnlockCar(int /*levelCar*/) {
  // The same popup opens for every car, as the number is not used.
  AnimationPopup::Open(popNotiUnlockCar);
}

void UIGamePlay::HintPopNotiUnlockCar() {
  SceneManager::LoadScene(1);
}

void UIGamePlay::ClickButtonOkOldCar() {
  SceneManager::LoadScene(1);
}

void UIGamePlay::ShowAdsGamePlay() {
  // A continuation that does nothing, so the shown ad counts and restarts the interval.
  AdRequest::Interstitial(Constant::InterAd_Gameplay, [] {});
}

namespace {
// Scenes refer to members by these strings, so a member renamed in code should keep its string
// here.
[[maybe_unused]] const auto kReflect =
    Reflect<UIGamePlay>("UIGamePlay")
        .Instance([] { return UIGamePlay::Instance(); })
        .Field("effCrack", &UIGamePlay::effCrack)
        .Field("posStartEffCoin", &UIGamePlay::posStartEffCoin)
        .Field("effcoin", &UIGamePlay::effcoin)
        .Field("TotalCoins", &UIGamePlay::TotalCoins)
        .Field("coinAnimUI", &UIGamePlay::coinAnimUI)
        .Field("posStartAnimCoin", &UIGamePlay::posStartAnimCoin)
        .Field("posMidAnimCoin", &UIGamePlay::posMidAnimCoin)
        .Field("posEndAnimCoin", &UIGamePlay::posEndAnimCoin)
        .Field("textPointsGamePlay", &UIGamePlay::textPointsGamePlay)
        .Field("popRate", &UIGamePlay::popRate)
        .Field("starOn", &UIGamePlay::starOn)
        .Field("starOff", &UIGamePlay::starOff)
        .Field("_Star", &UIGamePlay::_Star)
        .Field("Rate", &UIGamePlay::Rate)
        .Field("Rate_success", &UIGamePlay::Rate_success)
        .Field("popNotiUnlockCar", &UIGamePlay::popNotiUnlockCar)
        .Field("carPrices", &UIGamePlay::carPrices)
        .Field("text_Lives", &UIGamePlay::text_Lives)
        .Field("popLives", &UIGamePlay::popLives)
        .Field("popLiveButton", &UIGamePlay::popLiveButton)
        .Field("controll_gas", &UIGamePlay::controll_gas)
        .Field("controll_brake", &UIGamePlay::controll_brake)
        .Field("controll_left", &UIGamePlay::controll_left)
        .Field("controll_right", &UIGamePlay::controll_right)
        .Field("pointsGamePlay", &UIGamePlay::pointsGamePlay)
        .Field("pointPlus", &UIGamePlay::pointPlus)
        .Field("currentLives", &UIGamePlay::currentLives)
        .Field("showRate", &UIGamePlay::showRate)
        .Getter("CheckLife", &UIGamePlay::CheckLife)
        .Op("MinusLife", &UIGamePlay::MinusLife)
        .Op("LifeLost", &UIGamePlay::LifeLost)
        .Op("ShowPopupLiveButton", &UIGamePlay::ShowPopupLiveButton)
        .Op("HintPopupGetLive", &UIGamePlay::HintPopupGetLive)
        .Op("ExtraLifeBTN", &UIGamePlay::ExtraLifeBTN)
        .Op("LevelFail", &UIGamePlay::LevelFail)
        .Op("EarnCoinGameplay", &UIGamePlay::EarnCoinGameplay)
        .Op("EffectCoinReward", &UIGamePlay::EffectCoinReward)
        .Op("CallEffCrack", &UIGamePlay::CallEffCrack)
        .Op("ShowPopRateUs", &UIGamePlay::ShowPopRateUs)
        .Op("HintPopRate", &UIGamePlay::HintPopRate)
        .Op("Rate_Star", &UIGamePlay::Rate_Star)
        .Op("ShowPopNotiUnlockCar", &UIGamePlay::ShowPopNotiUnlockCar)
        .Op("HintPopNotiUnlockCar", &UIGamePlay::HintPopNotiUnlockCar)
        .Op("ClickButtonOkOldCar", &UIGamePlay::ClickButtonOkOldCar)
        .Op("ShowAdsGamePlay", &UIGamePlay::ShowAdsGamePlay)
        .Op("SetTextLives", &UIGamePlay::SetTextLives);
}  // namespace

}  // namespace tv
