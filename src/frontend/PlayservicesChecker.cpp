/*
 * Switches the ad object on or off according to whether the store app can be launched.
 */
#include "frontend/PlayservicesChecker.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<PlayservicesChecker>("PlayservicesChecker")
        .Field("AdsManagerGO", &PlayservicesChecker::AdsManagerGO)
        .Field("serviceavlbl", &PlayservicesChecker::serviceavlbl)
        .Op("IsAppInstalled", &PlayservicesChecker::IsAppInstalled);
}  // namespace

// The answer must be stored here, because Start applies it to the ad object.
void PlayservicesChecker::Awake() {
  serviceavlbl = IsAppInstalled(Device::kStorePackage);
}

void PlayservicesChecker::Start() {
  if (AdsManagerGO) AdsManagerGO->SetActive(serviceavlbl);
}

bool PlayservicesChecker::IsAppInstalled(const std::string& bundleID) {
  Debug::Log(" ********LaunchOtherApp ");
  // A package counts as installed only if it has a launch intent.
  return Device::HasLaunchIntent(bundleID);
}

}  // namespace tv
