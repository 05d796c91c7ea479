/*
 * Sets up the reminders at each wake and logs the tap that opened the game. Awake clears the
 * stored notifications, then schedules a new set measured from 08:00 today: up to two reminders
 * for the launch day, depending on the hour, and seven for the days after. Each carries a callback
 * text, which CheckTap reads back at wake and on return from a pause and sends to analytics.
 */
#include "services/notify/NotificationControl.h"

#include <chrono>
#include <cmath>

#include "core/InstanceConventions.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/services/AnalyticsService.h"
#include "services/notify/MyNotification.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<NotificationControl>("NotificationControl")
        .Op("SendNoti", &NotificationControl::SendNoti)
        .Op("SendNotiSpecial", &NotificationControl::SendNotiSpecial)
        .Op("CancelNoti", &NotificationControl::CancelNoti)
        .Op("CancelDisplay", &NotificationControl::CancelDisplay);

constexpr const char* kMorning =
    "Morning, The super cars are ready, come and conquer the track !!!";
constexpr const char* kRacer = "Are you a racer? Get in the car and try it out!";
constexpr const char* kRiders = "Super riders are waiting for you!";
constexpr const char* kTracks = "Get in the car and experience the best racing tracks!";

struct Reminder {
  const char* callBack;
  double days;  // after today's 08:00, local time
  const char* message;
};

// Two of the offsets are single-precision constants widened to double: 0.167 days lands on
// 12:00:28.8 and 1.1666666 days just before 12:00 the next day.
constexpr double kNoonToday = static_cast<double>(0.167f);
constexpr double kNoonTomorrow = static_cast<double>(1.1666666f);

// These cover the launch day itself. Their callback texts also occur in kWeek, so the logged value
// alone does not tell a launch-day reminder from a later one.
constexpr Reminder kMorningLaunch[] = {{"d1", kNoonToday, kMorning}, {"d1-1", 0.5, kRacer}};
constexpr Reminder kDayLaunch[] = {{"d1-1", 0.5, kRiders}};
constexpr Reminder kWeek[] = {
    {"d1", 1, kMorning},    {"d1-1", kNoonTomorrow, kRacer},
    {"d1-2", 1.5, kRiders}, {"d2", 2, kTracks},
    {"d3", 3, kRacer},      {"d5", 5, kTracks},
    {"d7", 7, kRiders},
};

using TimePoint = std::chrono::system_clock::time_point;

// Seconds from `now` to `base` plus `days`, truncated toward zero. The days are counted in
// whole milliseconds, rounded half away from zero, as the phone's date arithmetic does.
int DelaySeconds(TimePoint now, TimePoint base, double days) {
  // For a launch at exactly 08:30 the 0.167-day reminder lies 14,428,800 ms after 08:00, which is
  // 12,628.8 s away, and 12628 is returned.
  TimePoint target = base + std::chrono::milliseconds(std::llround(days * 86'400'000.0));
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(target - now).count());
}
}  // namespace

NotificationControl* NotificationControl::GetInstance() {
  return instance::CreateOnDemand(_instance);
}

void NotificationControl::Awake() {
  CheckTap();
  DontDestroyOnLoad(&gameObject());
  CancelDisplay();
  // This has to come before the scheduling: it cancels every stored id, and SendPush stores each
  // new id as it goes, so the other order would wipe the fresh week.
  CancelNoti();
  ScheduleDefaultWeek();
}

void NotificationControl::OnApplicationPause(bool paused) {
  // A tap can also bring back a paused game, with no new Awake. Reading the text consumes it, so
  // checking in both places does not log one tap twice.
  if (!paused) CheckTap();
}

void NotificationControl::CheckTap() {
  std::string callBack = MyNotification::GetNotificationCallback();
  if (callBack.empty()) return;
  Engine::Current().analytics().LogEvent(
      "push_notification",
      {{"action_name", std::string("notification_enter")}, {"value", callBack}});
}

void NotificationControl::ScheduleDefaultWeek() {
  using namespace std::chrono;
  TimePoint now = Device::LocalNow();
  TimePoint today = floor<days>(now);
  auto hour = duration_cast<hours>(now - today).count();
  TimePoint base = today + hours(8);
  auto send = [&](const Reminder& r) {
    SendNotiSpecial(kTitle, r.message, DelaySeconds(now, base, r.days), r.callBack);
  };
  // The hour is a whole number, so 08:59 still counts as 8 and gets both launch-day reminders.
  // From 09:00 to 14:59 only the 20:00 one is sent, and from 15:00 none, which keeps each
  // launch-day target at least three hours ahead.
  if (hour <= 8)
    for (const Reminder& r : kMorningLaunch) send(r);
  else if (hour < 15)
    for (const Reminder& r : kDayLaunch) send(r);
  for (const Reminder& r : kWeek) send(r);
}

void NotificationControl::SendNoti(const std::string& title, const std::string& message,
                                   int seconds, const std::string& callBackMessage) {
  MyNotification::SendPush(title, message, seconds, false, callBackMessage);
}

void NotificationControl::SendNotiSpecial(const std::string& title, const std::string& message,
                                          int seconds, const std::string& callBackMessage) {
  MyNotification::SendPush(title, message, seconds, true, callBackMessage);
}

void NotificationControl::CancelNoti() {
  MyNotification::CancelAllScheduleNotification();
}

void NotificationControl::CancelDisplay() {
  MyNotification::CancelAllDisplayNotification();
}

}  // namespace tv
