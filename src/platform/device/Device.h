#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/device/SystemLanguage.h"

namespace tv {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

// Facts about the device the game runs on. Scenarios set every one of them; on a desktop they
// come from the machine at launch.
struct DeviceState {
  SystemLanguage language = SystemLanguage::English;
  int systemMemorySize = 4096;  // MB
  int screenWidth = 1280;
  int screenHeight = 720;
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool storeAppInstalled = true;
  std::set<std::string> installedPackages;
  // Real play on this desktop: another app also counts as installed when a desktop entry of
  // its application id (`id`.desktop) is in one of the XDG applications folders, and links
  // open in the desktop's browser.
  bool desktopApps = false;
  std::string uniqueIdentifier = "tarvelo-device-0001";
  int qualityLevel = 5;
  // A level the run fixed for its whole length (`--quality N`, for benchmarks and tests): the
  // player's choice and the scenes' own rules give way to it.
  std::optional<int> fixedQualityLevel;
  int targetFrameRate = -1;
  int sleepTimeout = -2;  // -1 never sleep, -2 the system's setting
  bool busyIndicator = false;
  // Extras of the intent the app was opened (or brought back) with: "call_back" carries the
  // text of the notification the player tapped.
  std::map<std::string, std::string> intentExtras;

  // The device's wall clock: UTC at `clockSetAt` seconds of real time, and the local offset.
  std::chrono::system_clock::time_point clockBase = std::chrono::system_clock::now();
  double clockSetAt = 0;
  int utcOffsetMinutes = 0;
};

// What behaviours call.
struct Device {
  // The package of the platform's app store, present when DeviceState::storeAppInstalled.
  static inline const std::string kStorePackage = "com.android.vending";

  static DeviceState& state();
  // Now on the device's clock, which advances with real time.
  static std::chrono::system_clock::time_point UtcNow();
  static std::chrono::system_clock::time_point LocalNow();
  // UTC on `device`'s clock at `realtime` seconds since launch.
  static std::chrono::system_clock::time_point UtcAt(const DeviceState& device, double realtime);
  // Reads and removes an extra of the launching intent, so that it is seen once.
  static std::optional<std::string> TakeIntentExtra(const std::string& key);
  // Whether the package manager has a launch intent for `package`: the store app, or another
  // installed app.
  static bool HasLaunchIntent(const std::string& package);
  // Whether another app is on the device: one of installedPackages or, with desktopApps, one
  // with a desktop entry. An id that is not an application id (letters, digits, '_', '-' and
  // inner dots) is never installed.
  static bool IsAppInstalled(const std::string& package);
  static bool IsApplicationId(const std::string& id);
  // Opens http, https and store links only; anything else is refused with a log line. With
  // desktopApps the link goes to xdg-open, started directly, never through a shell.
  static bool OpenURL(const std::string& url);
  static void Quit();
};

}  // namespace tv
