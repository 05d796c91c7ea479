/*
 * Takes the game's camera through a setter, and registers that same field with reflection under
 * the name gameViewCamera.
 */
#include "platform/ads/InGameAdService.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

namespace tv {

void InGameAdService::SetGameViewCamera(Camera* camera) {
  gameViewCamera = camera;
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<InGameAdService>("InGameAdService")
        .Field("gameViewCamera", &InGameAdService::gameViewCamera);
}  // namespace

}  // namespace tv
