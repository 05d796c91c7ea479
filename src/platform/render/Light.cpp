/*
 * Lists each light with the current run's graphics while it is enabled, and reads the sun off the
 * front of that list.
 */
#include "platform/render/Light.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Graphics.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Light>("Light")
                                           .Field("color", &Light::color)
                                           .Field("intensity", &Light::intensity)
                                           .Field("shadows", &Light::shadows)
                                           .Field("shadowStrength", &Light::shadowStrength);
}  // namespace

Light* Light::sun() {
  const auto& lights = Engine::Current().graphics().lights.all();
  // Lights are listed in the order they were enabled: disabling the front one makes the next the
  // sun.
  return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
  Engine::Current().graphics().lights.Add(this);
}

void Light::OnDisable() {
  Engine::Current().graphics().lights.Remove(this);
}

}  // namespace tv
