/*
 * Reacts for one ad board to what its ad source and the network offer. Awake finds the animated
 * texture on the same object and gives it a default clip; Start hides the board when the device
 * reports no network, and the empty-ad callback hides it through the same helper. Nothing here
 * shows a hidden board again.
 */
#include "services/ads/ControlAdSurface.h"

#include "platform/ads/AdSurfaceTexture.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void ControlAdSurface::Awake() {
  adSurface = gameObject().GetComponent<AdSurfaceTexture>();
  if (!adSurface) {
    Debug::Log("ad surface: no animated texture on " + gameObject().name);
    return;
  }
  Debug::Log("ad surface: adding the callback");
  adSurface->SetDefaultClip("LogoVelkor.mp4");
}

void ControlAdSurface::Start() {
  if (Device::state().network == NetworkReachability::NotReachable) HideBoard();
}

// Without a parent nothing is hidden, so the object has to sit under its board.
void ControlAdSurface::HideBoard() {
  // The board is this object's parent: the picture with its frame.
  if (Transform* board = transform().parent()) board->gameObject().SetActive(false);
}

void ControlAdSurface::CallBackEmptyAd() {
  Debug::Log("ad surface: ad load failed");
  HideBoard();
}

void ControlAdSurface::CallBackLoadedAd() {
  Debug::Log("ad surface: ad loaded");
}

void ControlAdSurface::PlayDefault() {
  // Awake may have found no texture to play on.
  if (adSurface) adSurface->PlayDefault();
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<ControlAdSurface>("ControlAdSurface")
        .Field("adSurface", &ControlAdSurface::adSurface)
        .Op("CallBackEmptyAd", &ControlAdSurface::CallBackEmptyAd)
        .Op("CallBackLoadedAd", &ControlAdSurface::CallBackLoadedAd)
        .Op("PlayDefault", &ControlAdSurface::PlayDefault);
}  // namespace

}  // namespace tv
