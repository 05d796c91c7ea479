/*
 * Turns the busy indicator on and schedules the menu scene's asynchronous load for one second
 * later.
 */
#include "frontend/SplashScript.h"

#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"

namespace tv {

namespace {
constexpr int kMenuScene = 1;
}  // namespace

void SplashScript::Awake() {
  StartCoroutine(Load());
}

// Despite its name this loads nothing: it sets the indicator and ends a frame later. MenuLoadCall
// requests the scene.
Co SplashScript::Load() {
  Device::state().busyIndicator = true;
  co_await NextFrame();
}

void SplashScript::Start() {
  Device::state().busyIndicator = true;
  Invoke([this] { MenuLoadCall(); }, 1);
}

void SplashScript::MenuLoadCall() {
  SceneManager::LoadSceneAsync(kMenuScene);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<SplashScript>("SplashScript").Op("MenuLoadCall", &SplashScript::MenuLoadCall);
}  // namespace

}  // namespace tv
