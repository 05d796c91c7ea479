/*
 * Reacts to the trigger zones the stunt car enters and returns it to its current checkpoint. Start
 * takes the checkpoints from the manager's level record, so the manager must have chosen its level
 * by then. Coins move the respawn point PosReset, and a deadly zone leads through Respawn to
 * PutBack. The finish blocks the controls and reports to the manager.
 */
#include "modes/stunt/PlayerScript.h"

#include "core/GameManager.h"
#include "core/LevelDataScript.h"
#include "modes/core/NumberCoin.h"
#include "modes/core/UIGamePlay.h"
#include "modes/stunt/IngameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"

namespace tv {

void PlayerScript::Start() {
  carscript = gameObject().GetComponent<CarController>();
  managerScript = IngameManager::Instance();
  if (IngameManager* manager = managerScript.get()) {
    int level = manager->currentLevel;
    if (level >= 0 && level < static_cast<int>(manager->LevlesScript.size()))
      if (LevelDataScript* record = manager->LevlesScript[static_cast<size_t>(level)].get())
        PathGroup = record->checkpoints;
  }
  // The order of the children is the order of the checkpoints, and the first is where the car
  // returns until a coin changes it.
  path.clear();
  if (PathGroup)
    for (Transform* child : PathGroup->children()) path.emplace_back(child);
  if (!path.empty()) PosReset = path.front();
  RB = gameObject().GetComponent<Rigidbody>();
}

void PlayerScript::OnTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.CompareTag("finish")) {
    // The body and the cabin cross the finish one after the other: the level ends once.
    if (!winGame) {
      // Set before the manager is told, so a second collider crossing the line finds the level
      // already won.
      winGame = true;
      if (carscript) carscript->canControl = false;
      if (managerScript) managerScript->LevelFinished();
    }
  } else if (zone.CompareTag("collider") && !winGame) {
    // Skipped after the win, so a car rolling on past the finish is neither moved nor charged a
    // life.
    Respawn();
  }
  // The tests from here on stand apart from the win check, so coins and camera zones still work
  // after the finish.
  if (zone.CompareTag("Coin")) NumberCoin::Take(gameObject(), zone, path, PosReset);
  if (zone.CompareTag("StartFixCameraUp") && managerScript) managerScript->FixCameraUp(true);
  if (zone.CompareTag("EndFixCameraUp") && managerScript) managerScript->FixCameraUp(false);
}

void PlayerScript::Respawn() {
  // In derby mode the car goes back without losing a life.
  if (GameManager::Instance()->currentMode == Mode::Derby) {
    PutBack();
    return;
  }
  UIGamePlay& hud = *UIGamePlay::Instance();
  // With no lives left the car stays where it is and the HUD takes over. With 1 left it is still
  // put back, and MinusLife is called.
  if (hud.currentLives <= 0) {
    hud.LifeLost();
    return;
  }
  PutBack();
  hud.MinusLife();
}

void PlayerScript::PutBack() {
  // With no checkpoint set the car is not moved; without a manager the camera is passed as null.
  if (Transform* at = PosReset.get())
    LevelCore::PutBack(transform(), RB.get(),
                       managerScript ? managerScript->carCamerascript.get() : nullptr, *at);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<PlayerScript>("PlayerScript")
                                           .Field("carscript", &PlayerScript::carscript)
                                           .Field("managerScript", &PlayerScript::managerScript)
                                           .Field("RB", &PlayerScript::RB)
                                           .Field("PathGroup", &PlayerScript::PathGroup)
                                           .Field("path", &PlayerScript::path)
                                           .Field("PosReset", &PlayerScript::PosReset)
                                           .Field("winGame", &PlayerScript::winGame)
                                           .Op("Respawn", &PlayerScript::Respawn);
}  // namespace

}  // namespace tv
