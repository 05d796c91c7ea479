/*
 * Registers the race level record with the reflection table, pairing each field with a name; there
 * is no other logic here.
 */
#include "core/LevelDataRaceModeScript.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
// The string is the lookup name and is independent of the C++ member: renaming a member alone
// leaves the old name in the table.
[[maybe_unused]] const auto kReflect =
    Reflect<LevelDataRaceModeScript>("LevelDataRaceModeScript")
        .Field("finishCameraTargetPosition", &LevelDataRaceModeScript::finishCameraTargetPosition)
        .Field("checkpoints", &LevelDataRaceModeScript::checkpoints)
        .Field("CameraPosition", &LevelDataRaceModeScript::CameraPosition)
        .Field("spawnPoint", &LevelDataRaceModeScript::spawnPoint)
        .Field("totalAICars", &LevelDataRaceModeScript::totalAICars)
        .Field("LevelTimer", &LevelDataRaceModeScript::LevelTimer)
        .Field("waypoints", &LevelDataRaceModeScript::waypoints)
        .Field("opponentSpeeds", &LevelDataRaceModeScript::opponentSpeeds);
}  // namespace

}  // namespace tv
