#include "platform/notify/NotificationScheduler.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/app/EventHub.h"
#include "platform/log/Log.h"
#include "platform/notify/DesktopReminders.h"
#include "platform/store/SqliteStore.h"

namespace tv {

namespace {
using Milliseconds = std::chrono::milliseconds;

int64_t ToMs(NotificationScheduler::TimePoint t) {
  return std::chrono::duration_cast<Milliseconds>(t.time_since_epoch()).count();
}

NotificationScheduler::TimePoint FromMs(int64_t ms) {
  return NotificationScheduler::TimePoint(
      std::chrono::duration_cast<NotificationScheduler::TimePoint::duration>(Milliseconds(ms)));
}

std::string Record(const NotificationScheduler::Pending& p) {
  const LocalNotification& n = p.notification;
  return nlohmann::json{{"title", n.title},        {"message", n.message},
                        {"delay", n.delaySeconds}, {"call_back", n.callBack},
                        {"special", n.special},    {"due_ms", ToMs(p.due)},
                        {"desktop", p.onDesktop}}
      .dump();
}

std::optional<NotificationScheduler::Pending> FromRecord(const std::string& key,
                                                         const std::string& text) {
  int id = 0;
  auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
  try {
    auto j = nlohmann::json::parse(text);
    LocalNotification n{id,
                        j.at("title").get<std::string>(),
                        j.at("message").get<std::string>(),
                        j.at("delay").get<int>(),
                        j.at("call_back").get<std::string>(),
                        j.at("special").get<bool>()};
    return NotificationScheduler::Pending{std::move(n), FromMs(j.at("due_ms").get<int64_t>()),
                                          j.value("desktop", false)};
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}
}  // namespace

NotificationScheduler::NotificationScheduler(const std::filesystem::path& file, EventHub& events,
                                             Log& log, Clock now)
    : events_(events), log_(log), now_(std::move(now)) {
  store_ = SqliteStore::Open(file, [this](const std::string& line) { log_.Write(line); });
  Load();
}

NotificationScheduler::~NotificationScheduler() = default;

void NotificationScheduler::UseDesktop(std::unique_ptr<DesktopReminders> desktop) {
  std::string why;
  if (!desktop->Ready(why)) {
    log_.Write("reminders show in the game only: " + why);
    return;
  }
  desktop_ = std::move(desktop);
}

void NotificationScheduler::Load() {
  for (const auto& entry : store_->All()) {
    const auto* text = std::get_if<std::string>(&entry.value);
    auto pending = text ? FromRecord(entry.key, *text) : std::nullopt;
    if (!pending) {
      log_.Write("unreadable scheduled notification '" + entry.key + "' in " +
                 store_->path().string() + ": dropped");
      store_->DeleteKey(entry.key);
      continue;
    }
    pending_[pending->notification.id] = std::move(*pending);
  }
}

void NotificationScheduler::Schedule(const LocalNotification& notification) {
  Pending p{notification, now_() + std::chrono::seconds(notification.delaySeconds)};
  if (desktop_) {
    if (auto old = pending_.find(notification.id); old != pending_.end() && old->second.onDesktop)
      desktop_->Cancel(notification.id);
    p.onDesktop = desktop_->Schedule(notification);
    if (!p.onDesktop)
      log_.Write("reminder " + std::to_string(notification.id) +
                 " refused by the desktop: shown in the game only");
  }
  store_->SetString(std::to_string(notification.id), Record(p));
  pending_[notification.id] = std::move(p);
  events_.Emit({{"event", "notification"},
                {"action", "schedule"},
                {"id", notification.id},
                {"title", notification.title},
                {"message", notification.message},
                {"delay", notification.delaySeconds},
                {"call_back", notification.callBack},
                {"special", notification.special}});
}

void NotificationScheduler::Cancel(int id) {
  if (auto old = pending_.find(id); desktop_ && old != pending_.end() && old->second.onDesktop)
    desktop_->Cancel(id);
  pending_.erase(id);
  store_->DeleteKey(std::to_string(id));
  events_.Emit({{"event", "notification"}, {"action", "cancel"}, {"id", id}});
}

void NotificationScheduler::ClearDisplayed() {
  if (desktop_) desktop_->ClearShown();
  events_.Emit({{"event", "notification"}, {"action", "clear_all"}});
}

void NotificationScheduler::Tick() {
  if (pending_.empty()) return;
  TimePoint now = now_();
  // Every frame asks; only the soonest due time decides whether anything is to show.
  auto soonest =
      std::min_element(pending_.begin(), pending_.end(),
                       [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
  if (soonest->second.due > now) return;
  for (const Pending& p : scheduled()) {
    if (p.due > now) break;
    pending_.erase(p.notification.id);
    store_->DeleteKey(std::to_string(p.notification.id));
    if (!p.onDesktop) Show(p.notification);
  }
}

void NotificationScheduler::Show(const LocalNotification& n) {
  log_.Write("notification: " + n.title + ": " + n.message);
  events_.Emit({{"event", "notification"},
                {"action", "show"},
                {"id", n.id},
                {"title", n.title},
                {"message", n.message},
                {"call_back", n.callBack}});
  if (presenter_) presenter_(n);
}

std::vector<NotificationScheduler::Pending> NotificationScheduler::scheduled() const {
  std::vector<Pending> all;
  for (const auto& [id, p] : pending_) all.push_back(p);
  std::sort(all.begin(), all.end(),
            [](const Pending& a, const Pending& b) { return a.due < b.due; });
  return all;
}

}  // namespace tv
