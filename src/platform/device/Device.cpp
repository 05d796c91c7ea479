#include "platform/device/Device.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace tv {

DeviceState& Device::state() {
  return Engine::Current().device();
}

std::chrono::system_clock::time_point Device::UtcNow() {
  return UtcAt(state(), Engine::Current().clock().realtimeSinceStartup);
}

std::chrono::system_clock::time_point Device::UtcAt(const DeviceState& device, double realtime) {
  return device.clockBase + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double>(realtime - device.clockSetAt));
}

std::chrono::system_clock::time_point Device::LocalNow() {
  return UtcNow() + std::chrono::minutes(state().utcOffsetMinutes);
}

std::optional<std::string> Device::TakeIntentExtra(const std::string& key) {
  auto& extras = state().intentExtras;
  auto it = extras.find(key);
  if (it == extras.end()) return std::nullopt;
  std::string value = std::move(it->second);
  extras.erase(it);
  return value;
}

bool Device::HasLaunchIntent(const std::string& package) {
  const DeviceState& device = state();
  if (package == kStorePackage) return device.storeAppInstalled;
  return device.installedPackages.contains(package);
}

bool Device::OpenURL(const std::string& url) {
  static constexpr std::string_view kAllowed[] = {"http://", "https://", "market://"};
  for (auto prefix : kAllowed) {
    if (url.starts_with(prefix)) {
      Engine::Current().events().Emit({{"event", "open_url"}, {"url", url}});
      return true;
    }
  }
  Debug::Log("refused to open link: " + url);
  return false;
}

void Device::Quit() {
  Engine::Current().RequestQuit();
}

}  // namespace tv
