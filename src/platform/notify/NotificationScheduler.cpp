/*
 * Keeps the pending notifications in a map by id and mirrors each change in a store, from which
 * the constructor reloads them. Schedule offers a notification to the desktop when one is in use
 * and records whether it was accepted. Tick later removes what has fallen due and shows only what
 * the desktop did not take. Changes and in-game showings are also sent out as JSON events.
 */
#include "platform/notify/NotificationScheduler.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/app/EmitJson.h"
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

// A stored due time may be anything (9e18 ms); beyond what a time point holds it saturates at
// the far past or future instead of overflowing.
NotificationScheduler::TimePoint FromMs(int64_t ms) {
  using TimePoint = NotificationScheduler::TimePoint;
  // The limits are compared in milliseconds, before converting to the clock's finer unit, because
  // the conversion is a multiplication that can overflow. With a nanosecond clock the upper limit
  // is about 9.2e12 ms, so a stored 9e18 returns TimePoint::max() without being multiplied.
  const int64_t most =
      std::chrono::duration_cast<Milliseconds>(TimePoint::max().time_since_epoch()).count();
  const int64_t least =
      std::chrono::duration_cast<Milliseconds>(TimePoint::min().time_since_epoch()).count();
  if (ms >= most) return TimePoint::max();
  if (ms <= least) return TimePoint::min();
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Milliseconds(ms)));
}

// The id is left out because it is the store key. ParseRecord reads these same field names back,
// so a change here needs the matching change there, and records already stored must still parse.
std::string Record(const NotificationScheduler::Pending& p) {
  const LocalNotification& n = p.notification;
  return nlohmann::json{{"title", n.title},        {"message", n.message},
                        {"delay", n.delaySeconds}, {"call_back", n.callBack},
                        {"special", n.special},    {"due_ms", ToMs(p.due)},
                        {"desktop", p.onDesktop}}
      .dump();
}

}  // namespace

NotificationScheduler::NotificationScheduler(const std::filesystem::path& file, EventHub& events,
                                             Log& log, Clock now)
    : events_(events), log_(log), now_(std::move(now)) {
  store_ = SqliteStore::Open(file, [this](const std::string& line) { log_.Write(line); });
  Load();
}

NotificationScheduler::~NotificationScheduler() = default;

// A desktop that is not ready is destroyed on return and desktop_ stays as it was. Notifications
// already pending are not handed over; only later Schedule calls use the new desktop.
void NotificationScheduler::UseDesktop(std::unique_ptr<DesktopReminders> desktop) {
  std::string why;
  if (!desktop->Ready(why)) {
    log_.Write("reminders show in the game only: " + why);
    return;
  }
  desktop_ = std::move(desktop);
}

std::optional<NotificationScheduler::Pending> NotificationScheduler::ParseRecord(
    const std::string& key, const std::string& text) {
  int id = 0;
  auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole key must be a number that fits an int: "12" gives 12, while "12x", an empty key or
  // an out-of-range number is rejected.
  if (ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto text_of = [&](const char* name) -> const nlohmann::json* {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? &*it : nullptr;
  };
  auto whole = [&](const char* name, int64_t least, int64_t most) -> std::optional<int64_t> {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // The parser holds non-negative numbers as unsigned. Without this test 18446744073709551615
    // would turn into -1 in the signed read below and pass the range check.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(most))
      return std::nullopt;
    int64_t v = it->get<int64_t>();
    if (v < least || v > most) return std::nullopt;
    return v;
  };
  auto special = j.find("special");
  auto delay = whole("delay", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  auto due =
      whole("due_ms", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  if (!text_of("title") || !text_of("message") || !text_of("call_back") || !delay || !due ||
      special == j.end() || !special->is_boolean())
    return std::nullopt;
  LocalNotification n{id,
                      text_of("title")->get<std::string>(),
                      text_of("message")->get<std::string>(),
                      static_cast<int>(*delay),
                      text_of("call_back")->get<std::string>(),
                      special->get<bool>()};
  auto desktop = j.find("desktop");
  // A record without this flag still loads and counts as not on the desktop, so the game shows it.
  bool onDesktop = desktop != j.end() && desktop->is_boolean() && desktop->get<bool>();
  return Pending{std::move(n), FromMs(*due), onDesktop};
}

void NotificationScheduler::Load() {
  for (const auto& entry : store_->All()) {
    const auto* text = std::get_if<std::string>(&entry.value);
    auto pending = text ? ParseRecord(entry.key, *text) : std::nullopt;
    // A bad record costs only itself: it is logged and deleted, so it is not reported again at the
    // next start, and loading goes on.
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
  // The due time is absolute, so the wait goes on while the game is closed. With a delay of 3600
  // set at 12:00 it is due at 13:00; if the game next runs at 14:00, the first Tick finds it
  // overdue.
  Pending p{notification, now_() + std::chrono::seconds(notification.delaySeconds)};
  if (desktop_) {
    // The old timer has to go first, since systemd refuses a second unit under a name still in
    // use.
    if (auto old = pending_.find(notification.id); old != pending_.end() && old->second.onDesktop)
      desktop_->Cancel(notification.id);
    p.onDesktop = desktop_->Schedule(notification);
    if (!p.onDesktop)
      log_.Write("reminder " + std::to_string(notification.id) +
                 " refused by the desktop: shown in the game only");
  }
  // Written after the desktop has answered, so that the stored flag tells who will show it after a
  // restart.
  store_->SetString(std::to_string(notification.id), Record(p));
  pending_[notification.id] = std::move(p);
  EmitJson(events_, {{"event", "notification"},
                     {"action", "schedule"},
                     {"id", notification.id},
                     {"title", notification.title},
                     {"message", notification.message},
                     {"delay", notification.delaySeconds},
                     {"call_back", notification.callBack},
                     {"special", notification.special}});
}

// An id that is not pending is no error: the desktop is not asked, but the cancel event is still
// sent.
void NotificationScheduler::Cancel(int id) {
  if (auto old = pending_.find(id); desktop_ && old != pending_.end() && old->second.onDesktop)
    desktop_->Cancel(id);
  pending_.erase(id);
  store_->DeleteKey(std::to_string(id));
  EmitJson(events_, {{"event", "notification"}, {"action", "cancel"}, {"id", id}});
}

void NotificationScheduler::ClearDisplayed() {
  if (desktop_) desktop_->ClearShown();
  EmitJson(events_, {{"event", "notification"}, {"action", "clear_all"}});
}

void NotificationScheduler::Tick() {
  if (pending_.empty()) return;
  TimePoint now = now_();
  // Every frame asks; only the soonest due time decides whether anything is to show.
  auto soonest =
      std::min_element(pending_.begin(), pending_.end(),
                       [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
  if (soonest->second.due > now) return;
  // scheduled() returns a sorted copy, so erasing from pending_ does not disturb this loop, and
  // the first entry still in the future ends it.
  for (const Pending& p : scheduled()) {
    if (p.due > now) break;
    // Removed before it is shown, so if the presenter schedules the same id again, the new entry
    // is not erased afterwards.
    pending_.erase(p.notification.id);
    store_->DeleteKey(std::to_string(p.notification.id));
    // What the desktop took is only struck off here; showing it as well would make it appear
    // twice.
    if (!p.onDesktop) Show(p.notification);
  }
}

void NotificationScheduler::Show(const LocalNotification& n) {
  log_.Write("notification: " + n.title + ": " + n.message);
  EmitJson(events_, {{"event", "notification"},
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
  // The map is ordered by id, hence the sort. Entries with equal due times come in no promised
  // order.
  std::sort(all.begin(), all.end(),
            [](const Pending& a, const Pending& b) { return a.due < b.due; });
  return all;
}

}  // namespace tv
