/*
 * Runs an online-styled derby match from the matching screen to the ranked result. PlaceOpponents
 * makes the player's card and starts JoiningSequence, which spawns the opponents one by one and
 * gives each the index of its card as id. Opponents' wrecks arrive in RemoveCar and the player's
 * in MissionFail; both mark the card's flag, then let CountWrecked move the card and decide
 * whether the match is over. Update drives the clock, which also sets off the safe zone, and
 * ShowLevelComplete leads to the result screen once.
 */
#include "modes/online/DerbyModeOnlineManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "core/LevelDataDerbyModeScript.h"
#include "modes/core/UIGamePlay.h"
#include "modes/derby/FollowTarget.h"
#include "modes/online/AIDerbyOnlineScript.h"
#include "modes/online/BoxWarning.h"
#include "modes/online/OpponentNames.h"
#include "modes/online/PlayerDerbyOnlineScript.h"
#include "modes/online/ProfileCar.h"
#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarCamera.h"
#include "services/ads/AdRequest.h"

namespace tv {

namespace {

const std::string kCountWin = "CountWinDerbyOnline";
constexpr int kFeedFontSize = 34;
constexpr int kMatchReward = 500;
constexpr int kMatchSky = 2;        // the arena's one sky
constexpr double kFirstJoin = 1;    // s from the start to the first opponent
constexpr double kJoinEvery = 1.5;  // s between opponents joining
constexpr double kResultDelay = 3;  // s from the end to the result screen

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// Two digits with the sign of the value: -5 reads "-05".
std::string TwoDigits(int value) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

DerbyModeOnlineManager::DerbyModeOnlineManager()
    : DerbyArena(ArenaRules("DerbyModeOnline"), {"Ads_GetRocket_DerbyModeOnline", kMatchReward}) {
  currentLevel = kArenaLevel;
}

void DerbyModeOnlineManager::Awake() {
  instance::FirstWins(instance, *this);
}

void DerbyModeOnlineManager::Start() {
  // Shown before the base sets up the arena; JoiningSequence hides it after the last opponent has
  // joined.
  Show(loading1, true);
  DerbyArena::Start();
  if (Skyboxes.size() > kMatchSky) {
    currentSkybox = Skyboxes[kMatchSky];
    RenderSettings::SetSkybox(currentSkybox);
  }
}

void DerbyModeOnlineManager::Update() {
  RotateSky();
  if (startGame) TimerStep();
}

// The player's card first, then the opponents join one by one behind the matching screen.
void DerbyModeOnlineManager::PlaceOpponents(LevelDataDerbyModeScript&) {
  ShowPlayerCarPicture();
  // Both lists start empty so that the player's card gets index 0 and the opponents' cards follow
  // from 1.
  listProfileCarGamePlay.clear();
  listCheckCarDestroy.clear();
  AddCard("You", GameManager::Instance()->GetYouSprite());
  StartCoroutine(JoiningSequence());
  // The player starts in last place, 6 with five opponents, and climbs as they are wrecked.
  rankPlayer = maxAICar + 1;
  if (ProfileCar* card = Card(0)) card->transform().SetAsLastSibling();
}

Co DerbyModeOnlineManager::JoiningSequence() {
  // One health bar entry per opponent, indexed by i below. The max keeps a negative count from
  // turning into a huge size.
  positionpanel.assign(static_cast<size_t>(std::max(maxAICar, 0)), nullptr);
  listCurrentName.clear();
  co_await Wait(kFirstJoin);
  for (int i = 0; i < maxAICar; ++i) {
    LevelDataDerbyModeScript* record = level();
    GameObject* car = record ? SpawnOpponent(*record, i) : nullptr;
    // A missing level record or a failed spawn ends the joining early; the matching screen is
    // still hidden after the loop.
    if (!car) break;
    std::string name = OpponentNames::Next(listCurrentName);
    if (auto* ai = car->GetComponent<AIDerbyOnlineScript>()) {
      // Card 0 is the player's, so opponent i owns card i + 1, the one AddCard appends below.
      // RemoveCar finds the card and its wrecked flag by this id.
      ai->IDAICar = i + 1;
      ai->nameCar = name;
    }
    if (GameObject* bar = positionpanel[static_cast<size_t>(i)].get())
      if (auto* follow = bar->GetComponent<FollowTarget>(); follow && follow->nameCar)
        follow->nameCar->text = name;
    AddCard(name, GameManager::Instance()->GetRandomSprite());
    // Also waits after the last opponent: with five, they join at 1, 2.5, 4, 5.5 and 7 s, and the
    // matching screen closes at 8.5 s.
    co_await Wait(kJoinEvery);
  }
  Show(loading1, false);
  SetText(CarsLeftText, std::to_string(AICar.size()));
}

void DerbyModeOnlineManager::ShowPlayerCarPicture() {
  if (!imageCarPlayer) return;
  const Resources& resources = Engine::Current().resources();
  int car = KeyValueStore::GetInt("SelectedVehicle", 0);
  std::shared_ptr<Sprite> picture = resources.LoadSprite("ImageCar/Car_" + std::to_string(car));
  if (!picture) picture = resources.LoadSprite("ImageCar/Car_0");
  imageCarPlayer->sprite = picture;
  if (!picture) return;
  if (auto* box = imageCarPlayer->gameObject().GetComponent<RectTransform>())
    box->sizeDelta = {static_cast<float>(picture->width()), static_cast<float>(picture->height()),
                      0};
}

void DerbyModeOnlineManager::AddCard(const std::string& name, std::shared_ptr<Sprite> flag) {
  GameObject* card = profileCarFrefab
                         ? Instantiate(*profileCarFrefab, {}, {}, profileCarParentGamePlay.get())
                         : nullptr;
  // An empty entry is stored even when there is no prefab. The two lists must grow together, or
  // the ids would no longer match their cards and wrecked flags.
  listProfileCarGamePlay.emplace_back(card);
  listCheckCarDestroy.push_back(false);
  if (ProfileCar* profile = Card(static_cast<int>(listProfileCarGamePlay.size()) - 1))
    profile->CallStart(name, std::move(flag));
}

// Null for an index out of range, an empty entry or an object without a ProfileCar; the ranking
// goes on without the card.
ProfileCar* DerbyModeOnlineManager::Card(int index) const {
  if (index < 0 || index >= static_cast<int>(listProfileCarGamePlay.size())) return nullptr;
  const Ref<GameObject>& card = listProfileCarGamePlay[static_cast<size_t>(index)];
  return card ? card->GetComponent<ProfileCar>() : nullptr;
}

void DerbyModeOnlineManager::CountWrecked(int index) {
  if (ProfileCar* card = Card(index)) {
    // Uses the count before this wreck is added. With five opponents the first wreck goes to index
    // 5, the bottom of six cards, the second to 4, just above it.
    card->transform().SetSiblingIndex(maxAICar - countCarDestroy);
    card->CallDestroy();
  }
  ++countCarDestroy;
  // There are maxAICar + 1 participants counting the player, so at this count one car is left,
  // whoever drives it.
  if (countCarDestroy == maxAICar) theMatchIsOver = true;
}

void DerbyModeOnlineManager::RemoveCar(GameObject* car, int idCar, const std::string& name) {
  // An opponent's wreck can be reported more than once; the flag lets only the first report
  // through, so the count and the ranking move once per car.
  if (idCar < 0 || idCar >= static_cast<int>(listCheckCarDestroy.size()) ||
      listCheckCarDestroy[static_cast<size_t>(idCar)])
    return;
  listCheckCarDestroy[static_cast<size_t>(idCar)] = true;
  TakeOut(car, name + " Destroyed");

  CountWrecked(idCar);
  // Each opponent's wreck lifts the player two places, stopping at 1: from 6 to 4, 2 and then 1.
  rankPlayer = rankPlayer < 3 ? 1 : rankPlayer - 2;
  // Ranks start at 1 and sibling indices at 0.
  if (ProfileCar* card = Card(0)) card->transform().SetSiblingIndex(rankPlayer - 1);
}

void DerbyModeOnlineManager::MissionFail() {
  // The player is counted once, like every participant; and once the match is won, a later
  // wreck of the player's car takes nothing back.
  if (GameFinished || listCheckCarDestroy.empty() || listCheckCarDestroy[0]) return;
  listCheckCarDestroy[0] = true;
  // Must come before CountWrecked, which adds the player's own wreck to the count. With five
  // opponents and two of them wrecked, the player is 5 - 2 + 1 = 4th.
  rankPlayer = maxAICar - countCarDestroy + 1;
  CountWrecked(0);
  if (StartRaceText) StartRaceText->color = Color::red();
  ShowMessage("You Destroyed", kFeedFontSize);
  // Stops the clock, since TimerStep returns once this is set; the result screen follows 3 s
  // later.
  GameFinished = true;
  Show(MissionFailPanel, false);
  HideObjects();
  Invoke([this] { ShowLevelComplete(); }, kResultDelay);
  LevelFail();
}

void DerbyModeOnlineManager::SetUpEffectWarning(bool active) {
  Show(effectWarning, active);
}

Vector3 DerbyModeOnlineManager::RocketClimbPoint() const {
  auto* car = Player ? Player->GetComponent<PlayerDerbyOnlineScript>() : nullptr;
  if (car && car->posRocketUp) return car->posRocketUp->position();
  return DerbyArena::RocketClimbPoint();
}

// Online opponents take two rocket hits from one rocket.
void DerbyModeOnlineManager::RocketHit(GameObject& car) {
  // A car without the online script takes nothing. One hit costs twice DecreasingValue, so at the
  // default of 10 a rocket takes 40 health.
  if (auto* opponent = car.GetComponent<AIDerbyOnlineScript>()) {
    opponent->HitDameRocket();
    opponent->HitDameRocket();
  }
}

void DerbyModeOnlineManager::ShowLevelComplete() {
  // A loss followed by the last opponent's wreck schedules a second result: one match, one
  // result screen, counted and paid once.
  if (resultOpened_) return;
  resultOpened_ = true;
  // The count is read before this match is added, so 4 means the fifth result. That one opens at
  // once with the rating prompt and no ad, provided the stored star value is at most 4 and neither
  // showRate nor ignoreRate is set.
  if (KeyValueStore::GetInt(kCountWin, 0) == 4 &&
      KeyValueStore::GetInt(GameManager::KeyStar, 0) <= 4 && !showRate &&
      !GameManager::Instance()->ignoreRate) {
    ActionShowLevelComplete();
    showRate = true;
    UIGamePlay::Instance()->ShowPopRateUs(false, 0, false);
    return;
  }
  // The result opens only when the ad request calls back, and by then the manager may be gone,
  // hence the check on self.
  Ref<DerbyModeOnlineManager> self(this);
  AdRequest::Interstitial(Constant::InterAd_Endgame_Derby, [self] {
    if (self) self->ActionShowLevelComplete();
  });
  GameManager::Instance()->LogEventCirro("CompletedDerbyMode");
}

// Reached from the ad's callback, with the rating prompt, or straight from CompleteLevel. The
// stored count goes up for a loss as well as for a win.
void DerbyModeOnlineManager::ActionShowLevelComplete() {
  KeyValueStore::SetInt(kCountWin, KeyValueStore::GetInt(kCountWin, 0) + 1);
  GameFinished = true;
  Show(effectWarning, false);
  SetText(textRankPlayerComplete, std::to_string(rankPlayer));
  OpenCompletePanel();
  CalculatePoints();
  if (!Trial) Show(NextBTN, false);
}

void DerbyModeOnlineManager::TimerStep() {
  if (!useTimer || GameFinished) return;
  timer -= Time::deltaTime();
  // The cast, the division and the remainder all round toward zero, so both parts carry the sign:
  // 65.9 s reads "01:05" and -65.2 s reads "-01:-05".
  int whole = static_cast<int>(timer);
  minutes = whole / 60;
  seconds = whole % 60;
  SetText(TimeShow, TwoDigits(minutes) + ":" + TwoDigits(seconds));
  // No time-up here: the match goes on below zero until it is decided.
  if (timer <= 0) return;
  PaintClock();
  // The flag makes this happen once although the test runs every frame. The zone takes TimeWarning
  // seconds to shrink and starts with that much time left, so it closes as the clock reaches zero.
  if (!checkPlayWarning && timer <= GameManager::TimeWarning) {
    checkPlayWarning = true;
    if (WarningSound) WarningSound->Play();
    // Shown before CallStart, which needs the scale that the box stores when it wakes.
    Show(boxWarning, true);
    if (boxWarning)
      if (auto* box = boxWarning->GetComponent<BoxWarning>()) box->CallStart();
  }
}

namespace {
// RemoveCar needs the cast because the class also brings in the base's overloads, and the bare
// name would be ambiguous.
[[maybe_unused]] const auto kReflect =
    DerbyArena::Describe(Reflect<DerbyModeOnlineManager>("DerbyModeOnlineManager")
                             .Instance([] { return DerbyModeOnlineManager::instance.get(); })
                             .Static("instance", &DerbyModeOnlineManager::instance))
        .Field("WarningSound", &DerbyModeOnlineManager::WarningSound)
        .Field("loading1", &DerbyModeOnlineManager::loading1)
        .Field("imageCarPlayer", &DerbyModeOnlineManager::imageCarPlayer)
        .Field("profileCarFrefab", &DerbyModeOnlineManager::profileCarFrefab)
        .Field("profileCarParentGamePlay", &DerbyModeOnlineManager::profileCarParentGamePlay)
        .Field("boxWarning", &DerbyModeOnlineManager::boxWarning)
        .Field("effectWarning", &DerbyModeOnlineManager::effectWarning)
        .Field("textRankPlayerComplete", &DerbyModeOnlineManager::textRankPlayerComplete)
        .Field("maxAICar", &DerbyModeOnlineManager::maxAICar)
        .Field("listProfileCarGamePlay", &DerbyModeOnlineManager::listProfileCarGamePlay)
        .Field("listCheckCarDestroy", &DerbyModeOnlineManager::listCheckCarDestroy)
        .Field("countCarDestroy", &DerbyModeOnlineManager::countCarDestroy)
        .Field("rankPlayer", &DerbyModeOnlineManager::rankPlayer)
        .Field("theMatchIsOver", &DerbyModeOnlineManager::theMatchIsOver)
        .Field("checkPlayWarning", &DerbyModeOnlineManager::checkPlayWarning)
        .Field("listCurrentName", &DerbyModeOnlineManager::listCurrentName)
        .Op("RemoveCar",
            static_cast<void (DerbyModeOnlineManager::*)(GameObject*, int, const std::string&)>(
                &DerbyModeOnlineManager::RemoveCar))
        .Op("SetUpEffectWarning", &DerbyModeOnlineManager::SetUpEffectWarning)
        .Op("JoiningSequence", &DerbyModeOnlineManager::JoiningSequence)
        .Op("ActionShowLevelComplete", &DerbyModeOnlineManager::ActionShowLevelComplete);
}  // namespace

}  // namespace tv
