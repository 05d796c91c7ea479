#include "modes/stunt/PlayerScript.h"

#include "core/GameManager.h"
#include "core/LevelDataScript.h"
#include "core/SoundManager.h"
#include "modes/shared/NumberCoin.h"
#include "modes/shared/UIGamePlay.h"
#include "modes/stunt/IngameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarFeedback.h"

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
      winGame = true;
      if (carscript) carscript->canControl = false;
      if (managerScript) managerScript->LevelFinished();
    }
  } else if (zone.CompareTag("collider") && !winGame) {
    Respawn();
  }
  if (zone.CompareTag("Coin")) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->CallSourceCoin();
    if (auto* coin = zone.GetComponent<NumberCoin>();
        coin && coin->number >= 0 && coin->number < static_cast<int>(path.size())) {
      Ref<Transform> checkpoint = path[static_cast<size_t>(coin->number)];
      // A new respawn point chimes; the other coins of its stretch only ring.
      if (checkpoint.get() != PosReset.get())
        if (auto* feedback = gameObject().GetComponent<CarFeedback>()) feedback->Checkpoint();
      PosReset = checkpoint;
    }
    zone.SetActive(false);
    UIGamePlay::Instance()->EarnCoinGameplay();
  }
  if (zone.CompareTag("StartFixCameraUp") && managerScript) managerScript->FixCameraUp(true);
  if (zone.CompareTag("EndFixCameraUp") && managerScript) managerScript->FixCameraUp(false);
}

void PlayerScript::Respawn() {
  if (GameManager::Instance()->currentMode == Mode::Derby) {
    PutBack();
    return;
  }
  UIGamePlay& hud = *UIGamePlay::Instance();
  if (hud.currentLives <= 0) {
    hud.LifeLost();
    return;
  }
  PutBack();
  hud.MinusLife();
}

void PlayerScript::PutBack() {
  Transform* at = PosReset.get();
  if (!at) return;
  // Upright, at rest and nose along the road: a car put back crooked or still spinning falls
  // again at once. Only the checkpoint's heading counts, whatever slope it sits on.
  Vector3 ahead = at->forward();
  ahead.y = 0;
  Quaternion facing = ahead.magnitude() > 0.01f ? Quaternion::LookRotation(ahead.normalized())
                                                : Quaternion::identity();
  if (RB) {
    RB->SetVelocity(Vector3::zero());
    RB->SetAngularVelocity(Vector3::zero());
  }
  transform().SetPosition(at->position());
  transform().SetRotation(facing);
  // The view jumps straight behind the car: swinging round from where it fell shows the car
  // from the front for a moment.
  if (managerScript)
    if (CarCamera* camera = managerScript->carCamerascript.get()) camera->Snap();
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
