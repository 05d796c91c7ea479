/*
 * Sets the racing badge from the stored unlock level, at Start and again whenever checkModesLocks
 * is called, directly or by name through reflection.
 */
#include "frontend/menu/ModesLocksHandler.h"

#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

namespace {
constexpr int kRacingUnlocked = 2;
}  // namespace

void ModesLocksHandler::Awake() {
  instance::FirstWins(instance, *this);
}

void ModesLocksHandler::Start() {
  checkModesLocks();
}

// With nothing stored the level reads 0 and the badge shows; from 2 upwards it is hidden.
void ModesLocksHandler::checkModesLocks() {
  if (modeRaceLock)
    modeRaceLock->SetActive(KeyValueStore::GetInt(GameManager::ModeLocks, 0) < kRacingUnlocked);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<ModesLocksHandler>("ModesLocksHandler")
        .Instance([] { return ModesLocksHandler::instance.get(); })
        .Field("modeRaceLock", &ModesLocksHandler::modeRaceLock)
        .Op("checkModesLocks", &ModesLocksHandler::checkModesLocks);
}  // namespace

}  // namespace tv
