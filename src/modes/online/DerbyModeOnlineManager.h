#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modes/core/LevelCore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class ProfileCar;

// Runs the online-styled derby: five computer cars presented as remote players join on a
// matching screen, a scoreboard of profile cards shows the ranking, every wreck is announced,
// a safe zone shrinks from 170 s before the end, and every match ends on a ranked result screen.
class DerbyModeOnlineManager : public LevelCore {
 public:
  DerbyModeOnlineManager();

  static inline Ref<DerbyModeOnlineManager> instance;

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

  // Arena fields the derby levels have too.
  Ref<Text> StartRaceText, CarsLeftText;
  std::vector<Ref<GameObject>> AICar;
  bool Trial = false;
  bool startGame = false;

  void Awake() override;
  void Update() override;
  Mode mode() const override { return Mode::DerbyOnline; }

  // Called by the cars.
  void RemoveCar(GameObject* car, int idCar, const std::string& name);
  void MissionFail();
  void SetUpEffectWarning(bool active);

  void LevelFinished();
  void ShowLevelComplete();
  void ActionShowLevelComplete();

  // The chosen car's picture, at its own size; car 0's when the car has none.
  void ShowPlayerCarPicture();

  // A new card at the end of the scoreboard, filled in; its index is the next id.
  void AddCard(const std::string& name, std::shared_ptr<Sprite> flag);

 protected:
  int lastLevel() const override { return kArenaLevel; }
  void RespawnPlayer() override {}

 private:
  static constexpr int kArenaLevel = 5;  // the one derby arena the match plays

  ProfileCar* Card(int index) const;
  // Card `index` drops to the bottom of those still in play and is marked destroyed.
  void CountWrecked(int index);
  void Announce(const std::string& line);
  void TimerStep();
  void HideText();

  bool resultOpened_ = false;
};

}  // namespace tv
