#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modes/core/LevelCore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/task/Co.h"
#include "platform/ui/Button.h"

namespace tv {

class DerbyAutopilot;
class LevelDataDerbyModeScript;

// What tells one derby arena's rules from another's, besides the level machinery's own
// `LevelRules`: the rockets' rewarded video and the reward of a win.
struct DerbyRules {
  std::string rocketAd;  // rewarded video of the start popup's and the rockets popup's offers
  int winBonus = 500;    // coins of a win, on top of those picked up
};

// The derby arena's machinery, once for both derby controllers: the arena dressed and its
// cars placed from a `LevelDataDerbyModeScript`, the start popup and its countdown, the chase
// hand-over, the health pickups, the player's chances, the opponents still in play, the rocket
// stock and its popup, the cracked screen, and the win and the loss. The level machinery under
// it (`LevelCore`) brings the sky, steering, sound, timer and time-up, pause, complete popup,
// reward rows and leaving the level.
//
// The cars find the arena as the first `DerbyArena` in the scene and report to it: opponents
// (`aiDerbyScript`) through RemoveCar and StartChasing, the player's car (`PlayerDerbyScript`)
// through playerHit, MissionFail, showCarckPanel, startSpawnHealthObj and EarnRocket.
//
// Hooks for a variant (the online-styled match):
//  - ChooseLevel(): the level index to play (the base: the stored "CurrentLevel").
//  - PlaceOpponents(record): puts the level's opponents in (the base: all at once, each through
//    SpawnOpponent).
//  - SetUpOpponent(index, car): after an opponent is placed, named and given its bar (names,
//    flags, score cards).
//  - RemoveCar(car): an opponent is wrecked; the base takes it off the list, says so and wins
//    when none is left (a kill feed, a ranking).
//  - playerHit(): the player's car entered an out-of-arena volume (chances, or the loss).
//  - MissionFail(): the player's car is wrecked.
//  - LevelFinished(): every opponent is wrecked.
//  - ShowLevelComplete(): the end-of-level ad, then CompleteLevel.
//  - OnPlayStarted(): one second after " START ", when the timer starts running.
//  - RocketClimbPoint(): where a rocket climbs to before it homes (above the player's car).
//  - RocketHit(car): what a rocket does to the opponent it meets (one `HitDameRocket` here).
//  - BandedHealthBar(): whether the player's bar turns yellow and red with its health.
//  - CompleteLevel(): the end-of-level ad's continuation (the complete popup and the reward).
//  - OpenArena(): the arena's opening: the level chosen, the cars placed, the counters set.
// Scene data settles the rest: no `timeFinishedPanel` and `useTimer` off is an arena without
// time-up; `DerbyRules` names the rocket video and the win bonus. The cars have hooks of their
// own (aiDerbyScript, PlayerDerbyScript).
class DerbyArena : public LevelCore {
 public:
  // Set in the scene.
  std::vector<std::shared_ptr<Prefab>> OpponentPlayers;  // opponent i uses template i
  std::shared_ptr<Prefab> position;                      // an opponent's floating bar
  Ref<Transform> positionCanvas;                         // parent of the floating bars
  Ref<Button> btnRocket;
  Ref<Text> StartRaceText, CarsLeftText, ChancesLeftText, textNumberRocket;
  Ref<Image> HealthImage;  // the player's bar, painted by the player's car
  Ref<GameObject> CrackPanel, popRocket, startingPopup;
  std::shared_ptr<Prefab> healthobject, rocket;
  std::vector<std::shared_ptr<Material>> enviornmentMaterial;
  bool Trial = false;  // the try-once arena: nothing is unlocked

  // State. The arenas' records and floors by level index, of which only the arena played is
  // built.
  std::vector<Ref<LevelDataDerbyModeScript>> LevlesScript;
  std::vector<Ref<MeshRenderer>> enviornmentMeshRenderer;
  std::vector<Ref<GameObject>> AICar;          // opponents still in play, in spawn order
  std::vector<Ref<GameObject>> positionpanel;  // floating bar of opponent i
  bool startGame = false;                      // the timer runs only while set
  int TotalChancesleft = 2;                    // respawns left after leaving the arena
  int numberRocket = 1;
  float respawingtime = 0;  // s before a health pickup appears

  // Called by the cars.
  virtual void RemoveCar(GameObject* car);
  void StartChasing();
  virtual void playerHit();
  virtual void MissionFail();
  void showCarckPanel();
  void startSpawnHealthObj();
  void EarnRocket();
  virtual Vector3 RocketClimbPoint() const;
  virtual void RocketHit(GameObject& car);
  virtual bool BandedHealthBar() const { return true; }

  // Bound to the arena's controls.
  void startTheRace();
  void ClickButtonRocket();
  void WatchAdsGetRocket();
  void WatchAdsGetRocketPopup();

  // Steps of the arena's sequences, callable on their own.
  Co CountDown();
  void startRace();
  void chasePlayer();
  virtual void LevelFinished();
  virtual void ShowLevelComplete();
  void CalculatePoints();
  void UnlockNextLevel();
  Co SpawnHealth();
  void HideText();
  GameObject* GetCarAITarget() const;

  void Start() override;
  void Update() override;
  void HideObjects() override;
  void ShowObjects() override;

  LevelDataDerbyModeScript* level() const;
  // The arena the cars and rockets of the scene report to: the first in the scene.
  static DerbyArena* InScene();

  // Adds the arena's fields and operations (and the level machinery's) to a controller's table.
  template <class T>
  static Reflect<T>& Describe(Reflect<T>& table);

 protected:
  DerbyArena(LevelRules rules, DerbyRules derby);
  // The derby's placements and music level; `videos` ends the rewarded placements'
  // names ("DerbyMode", "DerbyModeOnline").
  static LevelRules ArenaRules(const std::string& videos);
  ~DerbyArena() override;

  int lastLevel() const override { return shelvedLevels() - 1; }
  void RespawnPlayer() override;
  bool CanResetCar() const override { return false; }

  virtual int ChooseLevel() const;
  virtual void PlaceOpponents(LevelDataDerbyModeScript& record);
  // Opponent `index` placed at its start point with its bar, name and AI driver, held.
  GameObject* SpawnOpponent(LevelDataDerbyModeScript& record, int index);
  virtual void SetUpOpponent(int /*index*/, GameObject& /*car*/) {}
  virtual void OnPlayStarted() {}
  virtual void CompleteLevel();
  virtual void OpenArena();

  const DerbyRules& derbyRules() const { return derby_; }
  void ShowMessage(const std::string& text, int fontSize);
  // Takes a wrecked opponent out of play with `message`; the win when none is left.
  void TakeOut(GameObject* car, const std::string& message);
  void UpdateRocketText();
  // A rocket video's reward: two rockets, then `panel` hidden (and the countdown started).
  void GrantRockets(const Ref<GameObject>& panel, bool start);

 private:
  void HoldCar(GameObject& car, bool held);
  std::unique_ptr<DerbyAutopilot> autopilot_;  // when the scene lets a bot or a test drive

  DerbyRules derby_;
};

template <class T>
Reflect<T>& DerbyArena::Describe(Reflect<T>& table) {
  using A = DerbyArena;
  return LevelCore::Describe(table)
      .Field("LevlesScript", &A::LevlesScript)
      .Field("OpponentPlayers", &A::OpponentPlayers)
      .Field("position", &A::position)
      .Field("positionCanvas", &A::positionCanvas)
      .Field("btnRocket", &A::btnRocket)
      .Field("StartRaceText", &A::StartRaceText)
      .Field("CarsLeftText", &A::CarsLeftText)
      .Field("ChancesLeftText", &A::ChancesLeftText)
      .Field("textNumberRocket", &A::textNumberRocket)
      .Field("HealthImage", &A::HealthImage)
      .Field("CrackPanel", &A::CrackPanel)
      .Field("popRocket", &A::popRocket)
      .Field("startingPopup", &A::startingPopup)
      .Field("healthobject", &A::healthobject)
      .Field("rocket", &A::rocket)
      .Field("enviornmentMeshRenderer", &A::enviornmentMeshRenderer)
      .Field("enviornmentMaterial", &A::enviornmentMaterial)
      .Field("Trial", &A::Trial)
      .Field("AICar", &A::AICar)
      .Field("positionpanel", &A::positionpanel)
      .Field("startGame", &A::startGame)
      .Field("TotalChancesleft", &A::TotalChancesleft)
      .Field("numberRocket", &A::numberRocket)
      .Field("respawingtime", &A::respawingtime)
      .Field("spawnPoint", &A::spawnPoint)
      .Field("currentSkybox", &A::currentSkybox)
      .Op("RemoveCar", &A::RemoveCar)
      .Op("StartChasing", &A::StartChasing)
      .Op("playerHit", &A::playerHit)
      .Op("MissionFail", &A::MissionFail)
      .Op("showCarckPanel", &A::showCarckPanel)
      .Op("startSpawnHealthObj", &A::startSpawnHealthObj)
      .Op("EarnRocket", &A::EarnRocket)
      .Op("startTheRace", &A::startTheRace)
      .Op("ClickButtonRocket", &A::ClickButtonRocket)
      .Op("WatchAdsGetRocket", &A::WatchAdsGetRocket)
      .Op("WatchAdsGetRocketPopup", &A::WatchAdsGetRocketPopup)
      .Op("CountDown", &A::CountDown)
      .Op("startRace", &A::startRace)
      .Op("chasePlayer", &A::chasePlayer)
      .Op("LevelFinished", &A::LevelFinished)
      .Op("ShowLevelComplete", &A::ShowLevelComplete)
      .Op("CalculatePoints", &A::CalculatePoints)
      .Op("UnlockNextLevel", &A::UnlockNextLevel)
      .Op("HideText", &A::HideText)
      .Op("SpawnHealth", &A::SpawnHealth)
      .Op("GetCarAITarget", &A::GetCarAITarget)
      .Op("HideObjects", &A::HideObjects)
      .Op("ShowObjects", &A::ShowObjects)
      .Op("SetControls", &A::SetControls)
      .Op("SetValues", &A::SetValues)
      .Op("CheckSound", &A::CheckSound);
}

}  // namespace tv
