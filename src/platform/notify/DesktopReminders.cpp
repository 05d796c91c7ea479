/*
 * Turns reminders into systemctl and systemd-run commands for the command runner. Scheduling
 * starts a transient timer, cancelling stops that timer, and clearing stops the services that
 * fired timers have started. The unit name built from the id links the three, so its prefix must
 * match the pattern in ClearShown. No list of reminders is kept here; the caller tracks which ids
 * it handed over.
 */
#include "platform/notify/DesktopReminders.h"

#include <algorithm>
#include <cstdlib>

#include "platform/notify/CommandRunner.h"
#include "platform/notify/NotificationScheduler.h"

namespace tv {

namespace {
// What the reminder and the game it starts need of this session, when the user's service
// manager does not have it already.
constexpr const char* kSessionVariables[] = {"DISPLAY", "WAYLAND_DISPLAY",
                                             "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
}  // namespace

DesktopReminders::DesktopReminders(std::unique_ptr<CommandRunner> runner, std::string program,
                                   std::function<bool()> notificationService)
    : runner_(std::move(runner)),
      program_(std::move(program)),
      notificationService_(std::move(notificationService)) {}

DesktopReminders::~DesktopReminders() = default;

std::string DesktopReminders::UnitName(int id) {
  return "tarvelo-reminder-" + std::to_string(id);
}

bool DesktopReminders::Ready(std::string& why) {
  if (!notificationService_()) {
    why = "no notification service on the session bus";
    return false;
  }
  // Only the exit status matters: the command serves as a probe that the user manager answers.
  if (runner_->Run({"systemctl", "--user", "show-environment"}) != 0) {
    why = "no systemd user manager";
    return false;
  }
  return true;
}

bool DesktopReminders::Schedule(const LocalNotification& n) {
  // --collect unloads the unit even after a failure, which frees its name for the next reminder
  // with that id. A delay of zero or less becomes 1 s, and AccuracySec narrows systemd's default
  // window of a minute.
  std::vector<std::string> argv{"systemd-run",
                                "--user",
                                "--quiet",
                                "--collect",
                                "--unit=" + UnitName(n.id),
                                "--on-active=" + std::to_string(std::max(1, n.delaySeconds)) + "s",
                                "--timer-property=AccuracySec=1s"};
  for (const char* name : kSessionVariables)
    if (const char* value = std::getenv(name); value && *value)
      argv.push_back("--setenv=" + std::string(name) + "=" + value);
  argv.insert(argv.end(), {"--", program_, "--remind", "--title", n.title, "--message", n.message,
                           "--call-back", n.callBack});
  return runner_->Run(argv) == 0;
}

void DesktopReminders::Cancel(int id) {
  // Stops the timer alone, so a reminder already on screen, which runs as the .service unit, stays
  // there.
  runner_->Run({"systemctl", "--user", "stop", UnitName(id) + ".timer"});
}

void DesktopReminders::ClearShown() {
  // systemctl matches the pattern against loaded units itself. The .service ending keeps waiting
  // timers out of it.
  runner_->Run({"systemctl", "--user", "stop", "tarvelo-reminder-*.service"});
}

}  // namespace tv
