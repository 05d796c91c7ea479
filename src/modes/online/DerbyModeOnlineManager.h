#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modes/derby/DerbyArena.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class ProfileCar;

// Runs the online-styled derby in "DerbyModeOnline": the derby arena machinery on arena 5,
// where five computer cars presented as remote players join on a matching screen, a scoreboard
// of profile cards shows the ranking, every wreck is announced by name, a safe zone shrinks
// from 170 s before the end, the clock runs on below zero, and every match, won or lost, ends
// on a ranked result screen.
class DerbyModeOnlineManager : public DerbyArena {
 public:
  static inline Ref<DerbyModeOnlineManager> instance;  // set when it wakes, if empty

  DerbyModeOnlineManager();

  // Set in the scene.
  Ref<AudioSource> WarningSound;
  Ref<GameObject> loading1;  // the matching screen
  Ref<Image> imageCarPlayer;
  std::shared_ptr<Prefab> profileCarFrefab;
  Ref<Transform> profileCarParentGamePlay;  // the scoreboard: child order is the ranking
  Ref<GameObject> boxWarning, effectWarning;
  Ref<Text> textRankPlayerComplete;
  int maxAICar = 5;

  // The match.
  std::vector<Ref<GameObject>> listProfileCarGamePlay;  // 0 the player's, i opponent id i
  std::vector<bool> listCheckCarDestroy;                // counted as wrecked, by card
  int countCarDestroy = 0;
  int rankPlayer = 0;  // 1 is best
  bool theMatchIsOver = false;
  bool checkPlayWarning = false;
  std::vector<std::string> listCurrentName;

  void Awake() override;
  void Start() override;
  void Update() override;
  Mode mode() const override { return Mode::DerbyOnline; }

  // Called by the cars.
  using DerbyArena::RemoveCar;
  void RemoveCar(GameObject* car, int idCar, const std::string& name);
  void MissionFail() override;
  void SetUpEffectWarning(bool active);
  Vector3 RocketClimbPoint() const override;
  void RocketHit(GameObject& car) override;
  bool BandedHealthBar() const override { return false; }

  // Steps of the match.
  Co JoiningSequence();
  void ShowLevelComplete() override;
  void ActionShowLevelComplete();
  void ShowPlayerCarPicture();  // at its own size; car 0's when the chosen car has none
  // A new card at the end of the scoreboard, filled in; its index is the next id.
  void AddCard(const std::string& name, std::shared_ptr<Sprite> flag);

 protected:
  // Arena 5 always (the last one there is, should the list ever be shorter).
  int ChooseLevel() const override { return std::min(kArenaLevel, std::max(lastLevel(), 0)); }
  void PlaceOpponents(LevelDataDerbyModeScript& record) override;
  void CompleteLevel() override { ActionShowLevelComplete(); }

 private:
  static constexpr int kArenaLevel = 5;  // the one derby arena the match plays

  ProfileCar* Card(int index) const;
  // Card `index` drops to the bottom of those still in play and is marked destroyed.
  void CountWrecked(int index);
  void TimerStep();

  bool resultOpened_ = false;
};

}  // namespace tv
