/*
 * Sets the scene's skybox to the material in Skyboxes once, at start.
 */
#include "devtools/MenuTest.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace tv {

void MenuTest::Start() {
  RenderSettings::SetSkybox(Skyboxes);
  // Records the sky that was applied, which also makes it readable through the reflection table.
  currentSkybox = Skyboxes;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<MenuTest>("MenuTest")
                                           .Field("Skyboxes", &MenuTest::Skyboxes)
                                           .Field("currentSkybox", &MenuTest::currentSkybox);
}  // namespace

}  // namespace tv
