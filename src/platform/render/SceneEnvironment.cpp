/*
 * Carries a scene's sky, fog and ambient light as reflected data and copies it into the shared
 * Environment. Waking runs Apply, which overwrites what was set before, so whoever sets a value
 * later wins.
 */
#include "platform/render/SceneEnvironment.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<SceneEnvironment>("SceneEnvironment")
        .Field("skybox", &SceneEnvironment::skybox)
        .Field("fog", &SceneEnvironment::fog)
        .Field("fogFromSky", &SceneEnvironment::fogFromSky)
        .Field("fogColor", &SceneEnvironment::fogColor)
        .Field("fogStartDistance", &SceneEnvironment::fogStartDistance)
        .Field("fogEndDistance", &SceneEnvironment::fogEndDistance)
        .Field("ambientLight", &SceneEnvironment::ambientLight)
        .Op("Apply", &SceneEnvironment::Apply);
}  // namespace

void SceneEnvironment::Apply() {
  Environment& e = RenderSettings::current();
  e.skybox = skybox;
  e.fog = fog;
  // The component has no mode or density field, so the mode is forced to linear, where the two
  // distances count; fogDensity keeps its old value.
  e.fogMode = FogMode::Linear;
  e.fogFromSky = fogFromSky;
  e.fogColor = fogColor;
  e.fogStartDistance = fogStartDistance;
  e.fogEndDistance = fogEndDistance;
  e.ambientLight = ambientLight;
}

}  // namespace tv
