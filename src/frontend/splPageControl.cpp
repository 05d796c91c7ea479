/*
 * Sets up the display and leads from the splash to the first real scene. A coroutine waits for the
 * remote settings, then either loads the scene directly or asks for an interstitial whose callback
 * loads it. Stored keys decide between the menu and the first play scene.
 */
#include "frontend/splPageControl.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "services/ads/AdRequest.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

namespace {
constexpr int kMenuScene = 1, kFirstPlayScene = 2;
}  // namespace

void splPageControl::Start() {
  DeviceState& device = Device::state();
  device.sleepTimeout = -1;
  device.targetFrameRate = kTargetFrameRate;
  StartCoroutine(StartUp());
}

// The settings are looked at once: settings that arrive later count from the next start.
Co splPageControl::StartUp() {
  co_await Wait(kSettingsWait);
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  if (GameManager::Instance()->loadRemoveConfigSuccess) {
    Debug::Log("load remote config success");
    if (remote && remote->startapp_enable != 0) {
      Debug::Log("startapp_enable true");
      // Zero is kept as no extra wait; a negative value becomes 6 s.
      int wait = remote->time_load_startapp < 0 ? kDefaultAdWait : remote->time_load_startapp;
      Debug::Log("time_load_startapp_" + std::to_string(wait));
      co_await Wait(wait);
      Debug::Log("show start ads" + std::to_string(wait));
      Ref<splPageControl> self(this);
      AdRequest::Interstitial(
          Constant::InterAd_Start_App,
          [self] {
            if (self) self->LoadScene();
          },
          true);
      // The ad's callback now has the scene change; running on would load the scene without
      // waiting for it.
      co_return;
    }
  }
  LoadScene();
}

void splPageControl::LoadScene() {
  // Either key marks an earlier run, so a stored win count is enough to skip the first play scene.
  if (KeyValueStore::HasKey(GameManager::FirstOpen) ||
      KeyValueStore::HasKey(GameManager::CountWinGame)) {
    SceneManager::LoadScene(kMenuScene);
    return;
  }
  // Stored before the scene loads, so the next start finds the key and goes to the menu.
  KeyValueStore::SetInt(GameManager::FirstOpen, 1);
  SceneManager::LoadScene(kFirstPlayScene);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<splPageControl>("splPageControl").Op("LoadScene", &splPageControl::LoadScene);
}  // namespace

}  // namespace tv
