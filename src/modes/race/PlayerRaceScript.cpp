/*
 * Turns the triggers the player's car touches into race events: respawns, coins, crack effects and
 * camera changes. Start gathers the level's checkpoints into path and takes the first as PosReset,
 * which NumberCoin::Take receives along with path. Respawn puts the car back at PosReset and takes
 * a life, or reports the loss when none is left.
 */
#include "modes/race/PlayerRaceScript.h"

#include "core/LevelDataRaceModeScript.h"
#include "modes/core/NumberCoin.h"
#include "modes/core/UIGamePlay.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarController.h"

namespace tv {

namespace {
// Each child comes before its own children: A with child A1, then B, gives A, A1, B. The parent
// itself is not added.
void Below(Transform& parent, std::vector<Ref<Transform>>& out) {
  for (Transform* child : parent.children()) {
    out.emplace_back(child);
    Below(*child, out);
  }
}
}  // namespace

void PlayerRaceScript::Start() {
  carscript = gameObject().GetComponent<CarController>();
  managerScript = RaceModeIGM::instance;
  // With no manager or no level record, a PathGroup that was already set is kept.
  if (RaceModeIGM* manager = managerScript.get())
    if (LevelDataRaceModeScript* record = manager->level()) PathGroup = record->checkpoints;
  path.clear();
  if (PathGroup) Below(*PathGroup, path);
  // With no checkpoints PosReset keeps the value it had.
  if (!path.empty()) PosReset = path.front();
  RB = gameObject().GetComponent<Rigidbody>();
}

bool PlayerRaceScript::finished() const {
  return managerScript && managerScript->GameFinished;
}

void PlayerRaceScript::OnTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.CompareTag("collider") && !finished()) Respawn();
  if (zone.CompareTag("Coin")) NumberCoin::Take(gameObject(), zone, path, PosReset);
  if (zone.CompareTag("opponent")) UIGamePlay::Instance()->CallEffCrack();
  if (zone.CompareTag("StartFixCameraUp") && managerScript) managerScript->FixCameraUp(true);
  if (zone.CompareTag("EndFixCameraUp") && managerScript) managerScript->FixCameraUp(false);
}

void PlayerRaceScript::Respawn() {
  // Asked again here because RaceModeIGM::RespawnPlayer also calls this method.
  if (finished()) return;
  UIGamePlay& hud = *UIGamePlay::Instance();
  // Checked before the move: with 1 life left the car is put back and MinusLife runs; with 0 it
  // stays put and LifeLost takes over.
  if (hud.currentLives <= 0) {
    hud.LifeLost();
    return;
  }
  // Facing along the road at the checkpoint, as the stunt car does: a fixed world heading would
  // put the car back facing the wrong way wherever the road does not run along +Z.
  if (Transform* at = PosReset.get())
    LevelCore::PutBack(transform(), RB.get(),
                       managerScript ? managerScript->carCamerascript.get() : nullptr, *at);
  hud.MinusLife();
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<PlayerRaceScript>("PlayerRaceScript")
                                           .Field("carscript", &PlayerRaceScript::carscript)
                                           .Field("managerScript", &PlayerRaceScript::managerScript)
                                           .Field("RB", &PlayerRaceScript::RB)
                                           .Field("PathGroup", &PlayerRaceScript::PathGroup)
                                           .Field("path", &PlayerRaceScript::path)
                                           .Field("PosReset", &PlayerRaceScript::PosReset)
                                           .Op("Respawn", &PlayerRaceScript::Respawn);
}  // namespace

}  // namespace tv
