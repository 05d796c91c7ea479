/*
 * Finds the folders and machine facts a run needs, and brings an engine up to the point where play
 * can begin. The path helpers try their places in order and fall back to a last choice without
 * checking it. LaunchGame depends on its order: scenes are registered before the first load, and
 * the presenters are in place before any scene runs.
 */
#include "app/GameSetup.h"

#include "platform/ads/AdScreenView.h"
#include "platform/notify/DesktopNotification.h"
#include "platform/notify/DesktopReminders.h"
#include "platform/notify/NotificationScheduler.h"
#include "platform/notify/ProcessRunner.h"
#include "platform/ui/ToastView.h"
#include "services/ads/HouseAds.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace tv {

std::filesystem::path FindDataRoot() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A program at PREFIX/bin/tarvelo looks in PREFIX/share/tarvelo/data, so an installed tree can
    // be moved as a whole. scenes.json marks a real data folder.
    auto installed = exe.parent_path().parent_path() / "share" / "tarvelo" / "data";
    if (std::filesystem::exists(installed / "scenes.json")) return installed;
  }
  if (std::filesystem::exists(std::filesystem::path(TARVELO_INSTALL_DATA_DIR) / "scenes.json"))
    return TARVELO_INSTALL_DATA_DIR;
  return TARVELO_SOURCE_DATA_DIR;
}

std::filesystem::path DefaultSaveDir() {
  // An empty variable counts as unset, here and for HOME; with neither set, the path is relative
  // to the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tarvelo";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tarvelo";
}

std::string ProgramPath() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("tarvelo") : exe.string();
}

int LocalUtcOffsetMinutes() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC: 19800 gives 330 minutes, and places west give negative
  // numbers.
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::unique_ptr<Engine> LaunchGame(EngineConfig config, const SceneCatalog& catalog,
                                   const std::optional<std::string>& firstScene) {
  // `config` is moved from here on, so later steps read engine->config().
  auto engine = std::make_unique<Engine>(std::move(config));
  catalog.Install(*engine);
  // The platform's own screens over the game: the ad screen, and due reminders as toasts.
  AdScreenView::Get().Promote(HouseAds::Load(engine->config().dataRoot));
  engine->notifications().SetPresenter(
      [](const LocalNotification& due) { ToastView::Get().Show(due.title + ": " + due.message); });
  if (engine->config().desktopReminders)
    engine->notifications().UseDesktop(std::make_unique<DesktopReminders>(
        std::make_unique<ProcessRunner>(), ProgramPath(), &DesktopNotification::ServiceRunning));
  engine->scenes().Load(0);
  engine->Settle();
  // An unknown name throws, and the engine is destroyed on the way out.
  if (firstScene) {
    if (!engine->scenes().Load(*firstScene))
      throw std::runtime_error("no scene named '" + *firstScene + "'");
    engine->Settle();
  }
  return engine;
}

}  // namespace tv
