/*
 * Registers the stunt level record with the reflection table so that its fields can be reached by
 * name.
 */
#include "core/LevelDataScript.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
// Kept only for the effect of its initialiser; without it the class would have no entry from here.
[[maybe_unused]] const auto kReflect =
    Reflect<LevelDataScript>("LevelDataScript")
        .Field("finishCameraTargetPosition", &LevelDataScript::finishCameraTargetPosition)
        .Field("checkpoints", &LevelDataScript::checkpoints)
        .Field("spawnPoint", &LevelDataScript::spawnPoint)
        .Field("CameraPosition", &LevelDataScript::CameraPosition)
        .Field("posCameraEndGame", &LevelDataScript::posCameraEndGame)
        .Field("LevelTimer", &LevelDataScript::LevelTimer);
}  // namespace

}  // namespace tv
