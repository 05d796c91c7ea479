/*
 * Hands out the running engine's one Environment, shared by reference.
 */
#include "platform/render/RenderSettings.h"

#include "platform/app/Engine.h"
#include "platform/render/Graphics.h"

namespace tv {

Environment& RenderSettings::current() {
  return Engine::Current().graphics().environment;
}

}  // namespace tv
