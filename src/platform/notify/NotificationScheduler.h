#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class DesktopReminders;
class EventHub;
class Log;
class SqliteStore;

// One local notification as the game hands it to the system.
struct LocalNotification {
  int id = 0;
  std::string title;
  std::string message;
  int delaySeconds = 0;  // from the moment it is scheduled, on the device's clock
  std::string callBack;  // the "call_back" extra that tapping it opens the game with
  bool special = false;  // the game's own reminders; shown the same way on a desktop
};

// The desktop stand-in for the phone's notification service. What is scheduled is kept in its
// own small store in the save folder, so it outlives the run. With the desktop's reminders in
// use (UseDesktop), each is also handed to the desktop, which shows it when it falls due even
// with the game closed; otherwise, or when the desktop refused one, what falls due while the
// game runs is shown in the game (a log line, and the presenter's toast when one is set). A tap
// on a notification is a launch with its callback text as the intent's "call_back" extra.
class NotificationScheduler {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  // UTC now on the device's clock.
  using Clock = std::function<TimePoint()>;
  using Presenter = std::function<void(const LocalNotification&)>;

  struct Pending {
    LocalNotification notification;
    TimePoint due;
    bool onDesktop = false;  // the desktop shows it, so the game does not
  };

  NotificationScheduler(const std::filesystem::path& file, EventHub& events, Log& log, Clock now);
  ~NotificationScheduler();
  NotificationScheduler(const NotificationScheduler&) = delete;
  NotificationScheduler& operator=(const NotificationScheduler&) = delete;

  // Replaces any notification scheduled under the same id.
  void Schedule(const LocalNotification& notification);
  void Cancel(int id);
  // Takes the game's shown notifications off the screen; nothing scheduled is touched.
  void ClearDisplayed();
  // Shows every notification that is due; the engine calls it once a frame.
  void Tick();

  // The window sets this to show a toast; headless runs leave it empty.
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // Hands reminders to the desktop from now on, when it can deliver them; otherwise they stay
  // in the game, with one log line saying why.
  void UseDesktop(std::unique_ptr<DesktopReminders> desktop);
  // Soonest first.
  std::vector<Pending> scheduled() const;

  // One kept record (its store key and text); nullopt when it is not one this class writes.
  // A due time beyond what a time point can hold saturates.
  static std::optional<Pending> ParseRecord(const std::string& key, const std::string& text);

 private:
  void Load();
  void Show(const LocalNotification& notification);

  std::unique_ptr<SqliteStore> store_;
  EventHub& events_;
  Log& log_;
  Clock now_;
  Presenter presenter_;
  std::unique_ptr<DesktopReminders> desktop_;
  std::map<int, Pending> pending_;
};

}  // namespace tv
