#pragma once

#include <string>

namespace tv {

// The game's bridge to the system's local notifications.
struct MyNotification {
  // Schedules one notification `timeDelay` seconds from now under a fresh random id, which is
  // added to the stored NotificationData at once.
  static void SendPush(const std::string& title, const std::string& des, int timeDelay,
                       bool isSpecial, const std::string& callBack);
  // Takes the game's shown notifications off the screen.
  static void CancelAllDisplayNotification();
  // Cancels every id in the stored NotificationData, in list order, then stores an empty list.
  static void CancelAllScheduleNotification();
  // The callback text of the notification the app was opened with, or empty. It is consumed:
  // a later call without a new tap gives empty.
  static std::string GetNotificationCallback();
};

}  // namespace tv
