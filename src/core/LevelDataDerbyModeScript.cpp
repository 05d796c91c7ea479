/*
 * Registers the derby arena record with the reflection table, giving each of its fields a name to
 * be reached by. The record itself is plain data with no methods of its own.
 */
#include "core/LevelDataDerbyModeScript.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
// Nothing reads this constant, hence maybe_unused; it exists for its initialiser, which does the
// registering during static initialisation.
[[maybe_unused]] const auto kReflect =
    Reflect<LevelDataDerbyModeScript>("LevelDataDerbyModeScript")
        .Field("spawnPoint", &LevelDataDerbyModeScript::spawnPoint)
        .Field("HealthSpawnPoint", &LevelDataDerbyModeScript::HealthSpawnPoint)
        .Field("totalAICars", &LevelDataDerbyModeScript::totalAICars)
        .Field("LevelTimer", &LevelDataDerbyModeScript::LevelTimer)
        .Field("waypoints", &LevelDataDerbyModeScript::waypoints)
        .Field("enviornmentno", &LevelDataDerbyModeScript::enviornmentno)
        .Field("respawningTime", &LevelDataDerbyModeScript::respawningTime)
        .Field("Aispeed", &LevelDataDerbyModeScript::Aispeed)
        .Field("nextwaypoinypassRadius", &LevelDataDerbyModeScript::nextwaypoinypassRadius);
}  // namespace

}  // namespace tv
