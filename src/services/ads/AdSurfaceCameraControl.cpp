/*
 * Passes the current main camera to the InGameAdService found on the same game object. Start looks
 * the service up and SelectCamera uses it, so the hand-over is skipped while no service is set.
 */
#include "services/ads/AdSurfaceCameraControl.h"

#include "platform/ads/InGameAdService.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

namespace tv {

void AdSurfaceCameraControl::Start() {
  surfaceService = gameObject().GetComponent<InGameAdService>();
}

void AdSurfaceCameraControl::SelectCamera() {
  Camera* main = Camera::main();
  // Without a main camera the service keeps whatever camera it was given before.
  if (!main) {
    Debug::Log("Select camera - null");
    return;
  }
  Debug::Log("Select camera - done");
  if (surfaceService) surfaceService->SetGameViewCamera(main);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<AdSurfaceCameraControl>("AdSurfaceCameraControl")
        .Instance([] { return AdSurfaceCameraControl::Instance(); })
        .Field("surfaceService", &AdSurfaceCameraControl::surfaceService)
        .Op("SelectCamera", &AdSurfaceCameraControl::SelectCamera);
}  // namespace

}  // namespace tv
