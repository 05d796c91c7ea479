#pragma once

#include <memory>
#include <vector>

#include "modes/core/LevelCore.h"
#include "platform/resources/Resources.h"
#include "platform/task/Co.h"

namespace tv {

class LevelDataRaceModeScript;

// Runs one race level: the player's car and the opponents on the start grid, held through the
// start lights, then released; the finish line reports each car's place and the player's
// decides the level: first wins, any other place loses. With `Trial` set (the try-once scene)
// a win pays but unlocks nothing.
class RaceModeIGM : public LevelCore {
 public:
  static inline Ref<RaceModeIGM> instance;

  RaceModeIGM();

  // Set in the scene.
  std::vector<std::shared_ptr<Prefab>> OpponentPlayers;  // entry i - 1 for opponent i
  Ref<GameObject> controlButtons;                        // the steering, hidden at the finish
  std::vector<Ref<Image>> Lights;                        // the four start lights
  std::shared_ptr<Sprite> GreenLight, RedLight;
  Ref<GameObject> LightsPanel;  // animator with the boolean "SlideDown"
  bool Trial = false;

  // State.
  std::vector<Ref<GameObject>> AICar;  // the opponents, in opponent order
  // The level records by level number (entry 0 unused), of which only the level played is
  // built.
  std::vector<Ref<LevelDataRaceModeScript>> LevlesScript;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  Mode mode() const override { return Mode::Racing; }

  // Called by the finish line for every car that crosses it: `type` 0 the player, 1 an
  // opponent; `PositionNo` 0 is first place.
  void CheckPosition(int PositionNo, int type, GameObject* car);
  void LevelFinished();
  void SkipBtn();

  LevelDataRaceModeScript* level() const;

 protected:
  int lastLevel() const override { return shelvedLevels(); }
  void RespawnPlayer() override;
  bool CanResetCar() const override;
  bool HoldNextForRating() override;

 private:
  void SpawnOpponents(LevelDataRaceModeScript& record);
  Co StartLights();
  void ReleaseCars();
  void ShowLevelComplete();
  void UnlockNextLevel();
};

}  // namespace tv
