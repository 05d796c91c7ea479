#include "modes/replay/LevelRun.h"

#include "modes/core/LevelCore.h"
#include "modes/core/UIGamePlay.h"
#include "modes/race/RaceModeIGM.h"
#include "modes/replay/GhostRun.h"
#include "modes/stunt/IngameManager.h"
#include "platform/app/Engine.h"

namespace tv {

namespace {
// The ghost asks every physics tick until the run starts: the last one found stands while it
// is live and enabled, so the scene is searched once, not at every tick.
template <class T>
T* Find() {
  if (!Engine::HasCurrent()) return nullptr;
  static Ref<T> last;
  if (T* kept = last.get(); kept && kept->isActiveAndEnabled()) return kept;
  last = dynamic_cast<T*>(Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<T*>(&b) && b.isActiveAndEnabled(); }));
  return last.get();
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
  if (auto* stunt = Find<IngameManager>())
    return std::max(static_cast<int>(stunt->LevlesScript.size()) - 1, 0);
  if (auto* race = Find<RaceModeIGM>())
    return std::max(static_cast<int>(race->LevlesScript.size()) - 1, 0);
  return std::nullopt;
}

}  // namespace tv
