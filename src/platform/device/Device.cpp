/*
 * Answers questions about the device from the current Engine's DeviceState, so the calls that read
 * it need a current Engine. Wall-clock time is derived from the engine's real time, not read from
 * the system on each call. App checks and links reach the host desktop only when desktopApps is
 * set; otherwise they stay within the stored state and the emitted events.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/app/EmitJson.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace tv {

DeviceState& Device::state() {
  return Engine::Current().device();
}

std::chrono::system_clock::time_point Device::UtcNow() {
  return UtcAt(state(), Engine::Current().clock().realtimeSinceStartup);
}

// The clock reads clockBase at clockSetAt and moves on from there: with clockSetAt 10 and realtime
// 12.5 the result is clockBase plus 2.5 seconds. An earlier realtime gives an earlier time.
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

bool Device::IsApplicationId(const std::string& id) {
  if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
  for (size_t i = 0; i < id.size(); ++i) {
    char c = id[i];
    // The look back at id[i - 1] is in range because a leading dot was refused above; it rejects
    // "a..b".
    bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
              (c == '.' && id[i - 1] != '.');
    if (!ok) return false;
  }
  return true;
}

namespace {
// $XDG_DATA_HOME (or ~/.local/share) and each of $XDG_DATA_DIRS (or /usr/local/share and
// /usr/share), each with its applications folder.
std::vector<std::filesystem::path> ApplicationFolders() {
  std::vector<std::filesystem::path> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  if (home && *home)
    folders.emplace_back(home);
  else if (user && *user)
    folders.push_back(std::filesystem::path(user) / ".local" / "share");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  // Empty parts are skipped: "a::b" gives "a" and "b". The loop ends because start moves past the
  // size after the last part.
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) folders.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  for (auto& f : folders) f /= "applications";
  return folders;
}

void OpenInBrowser(const std::string& url) {
  std::string program = "xdg-open";
  // posix_spawnp wants writable char pointers and a closing null; the URL travels as one argument,
  // whatever characters it holds.
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Debug::Log("cannot start xdg-open to open a link");
    return;
  }
  // Reap it in the background so that it leaves no zombie behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
}  // namespace

bool Device::IsAppInstalled(const std::string& package) {
  // Checked first because the id becomes part of a file name below, where a slash would name
  // another folder.
  if (!IsApplicationId(package)) return false;
  const DeviceState& device = state();
  if (device.installedPackages.contains(package)) return true;
  if (!device.desktopApps) return false;
  // With an error code, a folder that cannot be examined counts as no match instead of throwing.
  std::error_code ec;
  for (const auto& folder : ApplicationFolders())
    if (std::filesystem::exists(folder / (package + ".desktop"), ec)) return true;
  return false;
}

bool Device::OpenURL(const std::string& url) {
  static constexpr std::string_view kAllowed[] = {"http://", "https://", "market://"};
  for (auto prefix : kAllowed) {
    if (url.starts_with(prefix)) {
      // The event is emitted even without desktopApps, and true means the link was accepted, not
      // that a browser started.
      EmitJson(Engine::Current().events(), {{"event", "open_url"}, {"url", url}});
      if (state().desktopApps) OpenInBrowser(url);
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
