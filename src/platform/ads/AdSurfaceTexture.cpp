/*
 * Plays a board's clip by scrolling its texture, and asks once for an ad. Start launches Request,
 * which waits and then fires one of two call lists depending on the network. `playing_` links the
 * parts: Request and PlayDefault set it, and Update scrolls only while it isn't empty.
 */
#include "platform/ads/AdSurfaceTexture.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace tv {

void AdSurfaceTexture::Start() {
  StartCoroutine(Request());
}

Co AdSurfaceTexture::Request() {
  co_await WaitRealtime(requestSeconds);
  // Checked after the wait, so the connection at answering time decides.
  if (Device::state().network == NetworkReachability::NotReachable) {
    Fire(onEmptyAd);
    co_return;
  }
  playing_ = "ad";
  Fire(onAdLoaded);
}

void AdSurfaceTexture::Fire(const std::vector<ButtonCall>& calls) {
  // Loops over a copy, so a call that changes the list can't invalidate the iteration.
  for (const ButtonCall& call : std::vector<ButtonCall>(calls)) call.Invoke(gameObject().name);
}

void AdSurfaceTexture::PlayDefault() {
  // An empty default clip stops the scrolling.
  playing_ = defaultClip;
}

void AdSurfaceTexture::Update() {
  if (playing_.empty()) return;
  auto* board = gameObject().GetComponent<MeshRenderer>();
  if (!board) return;
  // The clip runs as the picture scrolling across the board, on real time like a video.
  offset_ = std::fmod(offset_ + scrollSpeed * Time::unscaledDeltaTime(), 1.0f);
  // The wrapped offset stays below one picture width: 0.98 plus 0.05 becomes 0.03.
  board->material().SetTextureOffset("_MainTex", offset_, 0);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<AdSurfaceTexture>("AdSurfaceTexture")
        .Field("defaultClip", &AdSurfaceTexture::defaultClip)
        .Field("onEmptyAd", &AdSurfaceTexture::onEmptyAd)
        .Field("onAdLoaded", &AdSurfaceTexture::onAdLoaded)
        .Field("requestSeconds", &AdSurfaceTexture::requestSeconds)
        .Field("scrollSpeed", &AdSurfaceTexture::scrollSpeed)
        .Getter("playing", &AdSurfaceTexture::playing)
        .Op("PlayDefault", &AdSurfaceTexture::PlayDefault);
}  // namespace

}  // namespace tv
