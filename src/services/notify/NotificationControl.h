#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace tv {

// Brings the player back: every launch it replaces the previous launch's reminders with a fresh
// week of them, and reports which notification, if any, the game was opened from. It lives on a
// splash-scene object that survives scene loads.
class NotificationControl : public Behaviour {
 public:
  static inline const std::string kTitle = "Tarvelo";

  // The registered instance; when there is none, a new object carrying the class. Waking does
  // not register an object, so the first call always creates one.
  static NotificationControl* GetInstance();

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Schedule one notification `seconds` from now that opens the game with `callBackMessage`.
  void SendNoti(const std::string& title, const std::string& message, int seconds,
                const std::string& callBackMessage);
  void SendNotiSpecial(const std::string& title, const std::string& message, int seconds,
                       const std::string& callBackMessage);
  void CancelNoti();
  void CancelDisplay();

 private:
  void CheckTap();
  void ScheduleDefaultWeek();

  static inline Ref<NotificationControl> _instance;
};

}  // namespace tv
