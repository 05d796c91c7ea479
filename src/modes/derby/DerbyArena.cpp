/*
 * Runs a derby match from the opening to its result. The start builds the arena with the cars
 * held; the countdown releases them and then lets the timer run. From there the cars drive the
 * flow by calling in: wrecks shrink `AICar` until the win, while falls use up chances until the
 * loss. `GameFinished` is the shared latch that keeps later falls, losses and chase hand-overs
 * from acting once a result stands. The rocket stock is fed by pickups and rewarded videos and
 * spent by the rocket button.
 */
#include "modes/derby/DerbyArena.h"

#include <algorithm>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/GraphicsQuality.h"
#include "core/LevelDataDerbyModeScript.h"
#include "core/StoredIndex.h"
#include "modes/core/UIGamePlay.h"
#include "modes/derby/DerbyAutopilot.h"
#include "modes/derby/FollowTarget.h"
#include "modes/derby/Rocket.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"
#include "services/ads/AdRequest.h"
#include "services/remote/CirroEvents.h"

namespace tv {

namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

constexpr float kChaseDelay = 2;   // s from a hand-over to the next chaser
constexpr float kMessageTime = 2;  // s a centre message stays up
constexpr float kFailPanelDelay = 1.5f;
constexpr float kCompleteDelay = 3;
constexpr float kCrackTime = 1;
constexpr int kMessageFont = 34;
constexpr float kRocketClimb = 3;  // m above the player's car

}  // namespace

LevelRules DerbyArena::ArenaRules(const std::string& videos) {
  LevelRules rules;
  rules.pauseAd = Constant::InterAd_Pause_Derby;
  rules.endgameAd = Constant::InterAd_Endgame_Derby;
  rules.gameOverAd = Constant::InterAd_GameOver_Derby;
  rules.rewardX3Ad = "Ads_X2Coin_" + videos;
  rules.extraTimeAd = "Ads_AddTime_" + videos;
  rules.checkedMusic = 0.3f;
  return rules;
}

DerbyArena::DerbyArena(LevelRules rules, DerbyRules derby)
    : LevelCore(std::move(rules)), derby_(std::move(derby)) {}

DerbyArena::~DerbyArena() = default;

DerbyArena* DerbyArena::InScene() {
  // The predicate has already proved the type, so the static cast holds; without an arena in the
  // scene the result is null.
  return static_cast<DerbyArena*>(Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<DerbyArena*>(&b) != nullptr; }));
}

LevelDataDerbyModeScript* DerbyArena::level() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(LevlesScript.size())) return nullptr;
  return LevlesScript[static_cast<size_t>(currentLevel)].get();
}

void DerbyArena::Start() {
  // Time scale, volume and the layer pair are global settings, so they are set here explicitly;
  // values left by whatever ran before would otherwise carry over.
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  Physics::IgnoreLayerCollision(8, 10, false);
  PickSky();
  SetControls();
  OpenArena();
  HideObjects();
  ApplyStartSound();
  SetValues();
  // The first chaser is drawn two seconds after the opening, whether or not the countdown has
  // begun. A car drawn that early is still held and can't give chase until startRace releases it.
  StartChasing();
  Show(MissionFailPanel, false);
  Show(loadingScreen, false);
  GraphicsQuality::Apply(5, 2);
  UpdateRocketText();
  PlayMusic();
}

void DerbyArena::OpenArena() {
  currentLevel = ChooseLevel();
  LevelDataDerbyModeScript* record = OpenLevel(LevlesScript, 0, currentLevel);
  // Without a record the arena stays empty: no player, no opponents, no autopilot, and the
  // counters keep their texts.
  if (!record) return;
  record->gameObject().SetActive(true);
  if (!record->spawnPoint.empty()) spawnPoint = record->spawnPoint[0];
  timer = record->LevelTimer;
  respawingtime = record->respawningTime;
  // The arena's floor takes one of the floor looks at random.
  enviornmentMeshRenderer.assign(LevlesScript.size(), Ref<MeshRenderer>());
  Transform* floor = record->transform().Find("Surface");
  auto at = static_cast<size_t>(record->enviornmentno);
  // A floor number below zero or beyond the table leaves the floor with the look it came with.
  if (floor && record->enviornmentno >= 0 && at < enviornmentMeshRenderer.size()) {
    enviornmentMeshRenderer[at] = floor->gameObject().GetComponent<MeshRenderer>();
    if (MeshRenderer* surface = enviornmentMeshRenderer[at].get();
        surface && !enviornmentMaterial.empty())
      surface->sharedMaterial = enviornmentMaterial[static_cast<size_t>(
          Random::Range(0, static_cast<int>(enviornmentMaterial.size())))];
  }

  SpawnPlayer(StoredIndex(KeyValueStore::GetInt("SelectedVehicle", 0), 0,
                          static_cast<int>(PlayerVehicles.size()) - 1, "car"));
  if (Player) {
    Player->name = "Player";
    HoldCar(*Player, true);
  }
  // Must follow the player's spawning: each opponent's driver takes the player's transform as its
  // chase target here, and it would be null otherwise.
  PlaceOpponents(*record);
  auto* plan = static_cast<AutopilotPlan*>(Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
  if (plan) {
    plan->car = Player;
    autopilot_ = std::make_unique<DerbyAutopilot>(plan);
  }
  // Counts the cars really placed, which can be fewer than the record's `totalAICars`.
  SetText(CarsLeftText, std::to_string(AICar.size()));
  SetText(ChancesLeftText, std::to_string(TotalChancesleft));
}

int DerbyArena::ChooseLevel() const {
  // With no levels on the shelf lastLevel() is -1, so the upper bound is held at 0 to keep the
  // range valid.
  return StoredIndex(KeyValueStore::GetInt(GameManager::CurrentLevel, 0), 0,
                     std::max(lastLevel(), 0), "derby level");
}

void DerbyArena::PlaceOpponents(LevelDataDerbyModeScript& record) {
  int count = record.totalAICars;
  positionpanel.assign(static_cast<size_t>(std::max(count, 0)), nullptr);
  // The first opponent that can't be placed ends the line-up, even if later ones could be.
  for (int i = 0; i < count; ++i)
    if (!SpawnOpponent(record, i)) break;
}

GameObject* DerbyArena::SpawnOpponent(LevelDataDerbyModeScript& record, int i) {
  Transform* camera = carCamerascript ? &carCamerascript->transform() : nullptr;
  size_t at = static_cast<size_t>(i);
  // Start point 0 is the player's, so opponent i stands on point i + 1. With four points,
  // opponents 0 to 2 take points 1 to 3 and opponent 3 is refused, as 3 + 1 reaches the size.
  if (at + 1 >= record.spawnPoint.size() || at >= OpponentPlayers.size() || !OpponentPlayers[at] ||
      !record.spawnPoint[at + 1])
    return nullptr;
  Transform& start = *record.spawnPoint[at + 1];
  GameObject* car = Instantiate(*OpponentPlayers[at], start.position(), start.rotation());
  AICar.emplace_back(car);
  auto* ai = car->GetComponent<aiDerbyScript>();
  if (position) {
    GameObject* bar = Instantiate(*position, car->transform().position(),
                                  car->transform().rotation(), positionCanvas.get());
    bar->name = "PositionPanel " + std::to_string(i);
    if (at < positionpanel.size()) positionpanel[at] = bar;
    if (auto* follow = bar->GetComponent<FollowTarget>()) {
      if (ai) ai->healthImage = follow->HealthImage;
      follow->target = &car->transform();
      follow->lookat = camera;
    }
  }
  car->name = "opponent Car" + std::to_string(i);
  if (auto* driver = car->GetComponent<AIDriver>()) {
    if (at < record.waypoints.size() && record.waypoints[at])
      driver->waypointsContainer = record.waypoints[at]->GetComponent<WaypointContainer>();
    driver->mode = AIMode::FollowWaypoints;
    // Set although the driver begins on waypoints: chasePlayer later switches only the mode and
    // relies on the target being there.
    driver->targetChase = Player ? &Player->transform() : nullptr;
    driver->derbyMode = true;
    driver->maximumSpeed = static_cast<float>(record.Aispeed);
    driver->nextWaypointPassRadius = static_cast<float>(record.nextwaypoinypassRadius);
  }
  HoldCar(*car, true);
  SetUpOpponent(i, *car);
  return car;
}

// A car waiting for the start: no controls, and it may not slide along the world's Z axis.
void DerbyArena::HoldCar(GameObject& car, bool held) {
  if (auto* controller = car.GetComponent<CarController>()) controller->canControl = !held;
  // Both branches replace the whole set of constraints, so any that a car brought from its
  // template are gone after the release.
  if (auto* body = car.GetComponent<Rigidbody>())
    body->SetConstraints(held ? RigidbodyConstraints::FreezePositionZ : RigidbodyConstraints::None);
}

void DerbyArena::Update() {
  // Runs before the check on `startGame`, so the autopilot is also called during the popup and the
  // countdown.
  if (autopilot_) autopilot_->Drive(*this);
  if (startGame) {
    LevelCore::Update();
    return;
  }
  // Until play starts the level machinery's update is skipped, which keeps the timer still; only
  // the sky is turned.
  RotateSky();
}

void DerbyArena::startTheRace() {
  StartCoroutine(CountDown());
}

Co DerbyArena::CountDown() {
  // Each wait comes before its text: 3, 2 and 1 appear at 1, 2 and 3 s, START and the release of
  // the cars at 4 s, and the timer starts at 5 s.
  for (const char* count : {" 3 ", " 2 ", " 1 "}) {
    co_await Wait(1);
    SetText(StartRaceText, count);
  }
  co_await Wait(1);
  SetText(StartRaceText, " START ");
  startRace();
  co_await Wait(1);
  SetText(StartRaceText, "  ");
  startGame = true;
  OnPlayStarted();
}

void DerbyArena::startRace() {
  if (Player) HoldCar(*Player, false);
  for (auto& car : AICar)
    if (car) HoldCar(*car, false);
  StartCoroutine(SpawnHealth());
  ShowObjects();
}

void DerbyArena::StartChasing() {
  Invoke([this] { chasePlayer(); }, kChaseDelay);
}

void DerbyArena::chasePlayer() {
  if (GameFinished || AICar.empty()) return;
  GameObject* car =
      AICar[static_cast<size_t>(Random::Range(0, static_cast<int>(AICar.size())))].get();
  if (!car) return;
  // Only the drawn car changes. It may be chasing already, and no other car is sent back to its
  // waypoints.
  if (auto* driver = car->GetComponent<AIDriver>()) driver->mode = AIMode::ChaseTarget;
}

// Brings one pickup per call; the next appears only after startSpawnHealthObj is called.
Co DerbyArena::SpawnHealth() {
  co_await Wait(respawingtime);
  LevelDataDerbyModeScript* record = level();
  if (!record || record->HealthSpawnPoint.empty() || !healthobject) co_return;
  Transform* at = record
                      ->HealthSpawnPoint[static_cast<size_t>(
                          Random::Range(0, static_cast<int>(record->HealthSpawnPoint.size())))]
                      .get();
  if (at) Instantiate(*healthobject, at->position(), at->rotation());
}

void DerbyArena::startSpawnHealthObj() {
  StartCoroutine(SpawnHealth());
}

void DerbyArena::playerHit() {
  // Once the arena is won or lost a fall changes nothing (a fail panel over a win would).
  if (GameFinished) return;
  // Tested before the decrement: with 2 chances the first two falls put the car back (2 to 1, 1 to
  // 0) and the third loses the match.
  if (TotalChancesleft <= 0) {
    MissionFail();
    return;
  }
  --TotalChancesleft;
  RespawnPlayer();
  SetText(ChancesLeftText, std::to_string(TotalChancesleft));
}

void DerbyArena::RespawnPlayer() {
  if (Player && spawnPoint)
    PutBack(Player->transform(), Player->GetComponent<Rigidbody>(), carCamerascript.get(),
            *spawnPoint);
}

void DerbyArena::ShowMessage(const std::string& text, int fontSize) {
  if (StartRaceText) {
    StartRaceText->fontSize = fontSize;
    StartRaceText->text = text;
  }
  Invoke([this] { HideText(); }, kMessageTime, "HideText");
}

void DerbyArena::HideText() {
  SetText(StartRaceText, "");
}

void DerbyArena::RemoveCar(GameObject* car) {
  TakeOut(car, "Opponent Destroyed");
}

void DerbyArena::TakeOut(GameObject* car, const std::string& message) {
  auto found = std::find_if(AICar.begin(), AICar.end(),
                            [car](const Ref<GameObject>& c) { return c.get() == car; });
  // Erasing shifts the later cars down while `positionpanel` keeps its numbering: once opponent 0
  // is out, `AICar[0]` is opponent 1 but `positionpanel[0]` is still the bar of opponent 0.
  if (found != AICar.end()) AICar.erase(found);
  SetText(CarsLeftText, std::to_string(AICar.size()));
  ShowMessage(message, kMessageFont);
  if (AICar.empty()) LevelFinished();
}

void DerbyArena::LevelFinished() {
  GameFinished = true;
  Show(MissionFailPanel, false);
  HideObjects();
  // A loss shortly before may have its panel still waiting out its delay; it is dropped so that it
  // can't open over the win.
  CancelInvoke("FailPanel");
  Invoke([this] { ShowLevelComplete(); }, kCompleteDelay, "Complete");
}

void DerbyArena::ShowLevelComplete() {
  // The ad may end after the arena is gone, so the callback holds a reference it can test instead
  // of `this`.
  Ref<DerbyArena> self(this);
  AdRequest::Interstitial(rules().endgameAd, [self] {
    if (DerbyArena* arena = self.get()) arena->CompleteLevel();
  });
}

void DerbyArena::CompleteLevel() {
  // Set again because ShowLevelComplete can also be called on its own, without LevelFinished
  // before it.
  GameFinished = true;
  OpenCompletePanel();
  CalculatePoints();
  // A trial shows the panel and the points like any win, but stops before the next level is
  // unlocked.
  if (Trial) return;
  if (currentLevel == lastLevel()) Show(NextBTN, false);
  UnlockNextLevel();
}

void DerbyArena::CalculatePoints() {
  // With 150 coins picked up and a bonus of 500, the win is worth 650.
  points = UIGamePlay::Instance()->pointsGamePlay + derby_.winBonus;
  ShowPoints(true);
}

void DerbyArena::UnlockNextLevel() {
  if (!UnlockNext(GameManager::HighLevelDerby)) return;
  CirroEvents::MaxLevelDerbyMode(currentLevel);
  Debug::Log("MaxLevel_DerbyMode:" + std::to_string(currentLevel));
}

void DerbyArena::MissionFail() {
  if (GameFinished) return;  // lost already, or won: a later wreck takes nothing back
  if (StartRaceText) StartRaceText->color = Color::red();
  ShowMessage("Vehicle Destroyed", kMessageFont);
  Invoke([this] { Show(MissionFailPanel, true); }, kFailPanelDelay, "FailPanel");
  HideObjects();
  GameFinished = true;
  LevelFail();
}

void DerbyArena::showCarckPanel() {
  // Restarts the time of a crack already showing: hits at 0 and 0.6 s keep it up until 1.6 s,
  // where the first timer would have hidden it at 1 s.
  CancelInvoke("Crack");
  Show(CrackPanel, true);
  Invoke([this] { Show(CrackPanel, false); }, kCrackTime, "Crack");
}

void DerbyArena::EarnRocket() {
  ++numberRocket;
  UpdateRocketText();
}

void DerbyArena::UpdateRocketText() {
  SetText(textNumberRocket, std::to_string(numberRocket));
}

GameObject* DerbyArena::GetCarAITarget() const {
  GameObject* weakest = nullptr;
  int lowest = 0;
  for (const auto& ref : AICar) {
    GameObject* car = ref.get();
    auto* ai = car ? car->GetComponent<aiDerbyScript>() : nullptr;
    if (!ai) continue;
    // The first car found is taken whatever its health. The strict comparison then keeps the
    // earlier car on a tie: with 60, 40 and 40 the second is chosen.
    if (!weakest || ai->Health < lowest) {
      weakest = car;
      lowest = ai->Health;
    }
  }
  return weakest;
}

void DerbyArena::ClickButtonRocket() {
  GameObject* target = GetCarAITarget();
  // Whatever is lacking, be it stock, target, player or template, the answer is the popup, and no
  // rocket is spent because the stock goes down only after this check.
  if (numberRocket <= 0 || !target || !Player || !rocket) {
    Show(popRocket, true);
    return;
  }
  --numberRocket;
  UpdateRocketText();
  GameObject* shot = Instantiate(*rocket, Player->transform().position(), Quaternion::identity());
  // The upper bound is exclusive: the draw is 0 or 1, so either side is possible.
  bool left = Random::Range(0, 2) == 1;
  if (auto* flight = shot->GetComponent<Rocket>()) flight->SetUp(target, left);
}

Vector3 DerbyArena::RocketClimbPoint() const {
  // Without a player the climb point is 3 m above the world's origin.
  Vector3 above = Player ? Player->transform().position() : Vector3::zero();
  return above + Vector3{0, kRocketClimb, 0};
}

void DerbyArena::RocketHit(GameObject& car) {
  if (auto* ai = car.GetComponent<aiDerbyScript>()) ai->HitDameRocket();
}

void DerbyArena::WatchAdsGetRocket() {
  GrantRockets(startingPopup, true);
}

void DerbyArena::WatchAdsGetRocketPopup() {
  GrantRockets(popRocket, false);
}

void DerbyArena::GrantRockets(const Ref<GameObject>& panel, bool start) {
  Ref<DerbyArena> self(this);
  // `panel` is copied into the callback, since the parameter is only a reference and the video
  // ends after this call may have returned.
  AdRequest::Rewarded(derby_.rocketAd, [self, panel, start] {
    DerbyArena* arena = self.get();
    if (!arena) return;
    arena->numberRocket += 2;
    arena->UpdateRocketText();
    Show(panel, false);
    // For the start popup's offer the countdown begins only with the reward, so the match can't
    // start while the video is still playing.
    if (start) arena->startTheRace();
  });
}

void DerbyArena::HideObjects() {
  LevelCore::HideObjects();
  // The button is disabled along with the other controls, so it fires no rocket before the cars
  // are released or after the result.
  if (btnRocket) btnRocket->interactable = false;
}

void DerbyArena::ShowObjects() {
  if (btnRocket) btnRocket->interactable = true;
  LevelCore::ShowObjects();
}

}  // namespace tv
