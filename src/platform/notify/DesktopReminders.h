#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class CommandRunner;
struct LocalNotification;

// Reminders the desktop delivers while the game is closed: each is a timer of the user's
// service manager (`systemd-run --user`, a transient unit "tarvelo-reminder-ID") that, when it
// falls due, runs this program with --remind; that shows a freedesktop notification whose
// action starts the game with --call-back (see ShowReminder).
class DesktopReminders {
 public:
  // `program` is the game's own executable; `notificationService` tells whether a notification
  // service answers on the session bus.
  DesktopReminders(std::unique_ptr<CommandRunner> runner, std::string program,
                   std::function<bool()> notificationService);
  ~DesktopReminders();

  // Whether the desktop can deliver reminders now; else why not, for the log.
  bool Ready(std::string& why);
  // False when the service manager refused the timer.
  bool Schedule(const LocalNotification& notification);
  void Cancel(int id);
  // Takes the reminders shown now off the screen.
  void ClearShown();

  static std::string UnitName(int id);

 private:
  std::unique_ptr<CommandRunner> runner_;
  std::string program_;
  std::function<bool()> notificationService_;
};

}  // namespace tv
