#include "modes/replay/LevelRun.h"

#include "modes/core/LevelCore.h"
#include "modes/core/UIGamePlay.h"
#include "modes/race/RaceModeIGM.h"
#include "modes/replay/GhostRun.h"
#include "modes/stunt/IngameManager.h"
#include "platform/app/Engine.h"
#include "platform/core/LiveLookup.h"

namespace tv {

namespace {
// Asked every physics tick by the ghost and every frame by a recorder: searched for again only
// once the scene's live behaviours have changed.
template <class T>
T* Find() {
  static LiveLookup<T> lookup;
  if (!Engine::HasCurrent()) return nullptr;
  return lookup.Get(Engine::Current().world());
}

bool Shown(const Ref<GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}
}  // namespace

bool LevelRun::Recorded(const std::string& scene) {
  return scene == "Game" || scene == "SecondMode";
}

void LevelRun::CarSpawned(GameObject& car, const std::string& scene, int level) {
  GhostRun::Attach(car, scene, level);
  if (CarWatch::current) CarWatch::current->CarSpawned(car);
}

void LevelRun::Finished(GameObject& car) {
  if (auto* ghost = car.GetComponent<GhostRun>()) ghost->Finished();
}

RunEnd LevelRun::Now() {
  RunEnd end;
  if (auto* hud = Find<UIGamePlay>()) {
    end.coins = hud->pointsGamePlay;
    end.lives = hud->currentLives;
  }
  if (auto* level = Find<LevelCore>()) {
    // A race lost at the line is over too, with the fail panel up.
    if (Shown(level->MissionFailPanel) || Shown(level->timeFinishedPanel))
      end.state = "failed";
    else if (level->GameFinished)
      end.state = "finished";
    if (level->Player) {
      Vector3 p = level->Player->transform().position();
      end.position = {p.x, p.y, p.z};
    }
  }
  return end;
}

bool LevelRun::Started() {
  auto* level = Find<LevelCore>();
  return level && (level->useTimer || level->GameFinished);
}

RunEnd LevelRun::Measure(int64_t startNs, std::optional<int64_t>& finishNs) {
  RunEnd end = Now();
  int64_t now = Engine::Current().clock().timeNs - startNs;
  if (end.state == "finished" && !finishNs) finishNs = now;
  end.timeNs = finishNs ? *finishNs : now;
  return end;
}

std::optional<int> LevelRun::LevelCount() {
  if (auto* stunt = Find<IngameManager>()) return stunt->shelvedLevels();
  if (auto* race = Find<RaceModeIGM>()) return race->shelvedLevels();
  return std::nullopt;
}

}  // namespace tv
