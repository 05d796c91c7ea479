/*
 * Schedules and cancels local notifications by id, keeping the ids in the store so that a later
 * run of the game can still cancel them. Each change reads the stored list, edits that copy and
 * writes it back.
 */
#include "services/notify/MyNotification.h"

#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/notify/NotificationScheduler.h"
#include "platform/random/Random.h"
#include "services/notify/NotificationData.h"

namespace tv {

namespace {
constexpr int kIdLimit = 2147483647;  // ids are drawn from 0 up to, not including, this

NotificationScheduler& System() {
  return Engine::Current().notifications();
}
}  // namespace

void MyNotification::SendPush(const std::string& title, const std::string& des, int timeDelay,
                              bool isSpecial, const std::string& callBack) {
  int id = Random::Range(0, kIdLimit);
  NotificationData data = NotificationData::GetInstance();
  data.notificationID.push_back(id);
  // Until this save the new id exists only in the local copy, and a later cancel-all would miss
  // it.
  data.SaveInstance();
  System().Schedule({id, title, des, timeDelay, callBack, isSpecial});
}

void MyNotification::CancelAllDisplayNotification() {
  System().ClearDisplayed();
}

void MyNotification::CancelAllScheduleNotification() {
  NotificationData data = NotificationData::GetInstance();
  for (int32_t id : data.notificationID) System().Cancel(id);
  data.notificationID.clear();
  data.SaveInstance();
}

std::string MyNotification::GetNotificationCallback() {
  return Device::TakeIntentExtra("call_back").value_or("");
}

}  // namespace tv
