#include "frontend/daily/UILogin7Day.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

namespace {

using namespace std::chrono;

constexpr int kLastDay = 14, kRestartDay = 8;

// "2026-12-22T07:30:00", local time: one form, whatever the device's language or region.
std::string Format(system_clock::time_point local) {
  auto day = floor<days>(local);
  year_month_day date{day};
  hh_mm_ss time{floor<seconds>(local - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<year_month_day> DateOf(const std::string& text) {
  int y = 0, h = 0, mi = 0, s = 0;
  unsigned m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &y, &m, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  year_month_day date{year{y}, month{m}, day{d}};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return date;
}

year_month_day Today() {
  return year_month_day{floor<days>(Device::LocalNow())};
}

}  // namespace

int UILogin7Day::GetCountDayLogin() {
  return KeyValueStore::GetInt(LOGIN7DAY_COUNT, 0);
}

bool UILogin7Day::CheckClaimedLogin() {
  if (!KeyValueStore::HasKey(LOGIN7DAY_LAST_DAY_PLAY)) {
    KeyValueStore::SetString(LOGIN7DAY_LAST_DAY_PLAY, Format(Device::LocalNow()));
    KeyValueStore::SetInt(LOGIN7DAY_COUNT, 1);
    KeyValueStore::SetInt(LOGIN7DAY_CLAIMED, 0);
    return false;
  }
  if (KeyValueStore::GetInt(LOGIN7DAY_CLAIMED, 0) != 1) return false;

  std::string stored = KeyValueStore::GetString(LOGIN7DAY_LAST_DAY_PLAY, "");
  std::optional<year_month_day> last = DateOf(stored);
  if (!last) Debug::Log("last_day_play \"" + stored + "\" is not a date; counting a new day");
  if (last && *last == Today()) return true;
  int count = GetCountDayLogin();
  KeyValueStore::SetInt(LOGIN7DAY_CLAIMED, 0);
  KeyValueStore::SetString(LOGIN7DAY_LAST_DAY_PLAY, Format(Device::LocalNow()));
  KeyValueStore::SetInt(LOGIN7DAY_COUNT, count == kLastDay ? kRestartDay : count + 1);
  return false;
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<UILogin7Day>("UILogin7Day")
        .Instance([] { return UILogin7Day::instance.get(); })
        .Static("LOGIN7DAY_COUNT", &UILogin7Day::LOGIN7DAY_COUNT)
        .Static("LOGIN7DAY_LAST_DAY_PLAY", &UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY)
        .Static("LOGIN7DAY_CLAIMED", &UILogin7Day::LOGIN7DAY_CLAIMED)
        .Field("listUIReward", &UILogin7Day::listUIReward)
        .Field("btnActiveClaim", &UILogin7Day::btnActiveClaim)
        .Field("btnActiveClaimX2", &UILogin7Day::btnActiveClaimX2)
        .Field("countLogin", &UILogin7Day::countLogin)
        .Field("isReady", &UILogin7Day::isReady)
        .Field("posCoin1", &UILogin7Day::posCoin1)
        .Field("posCoin2", &UILogin7Day::posCoin2)
        .Field("posCoin4", &UILogin7Day::posCoin4)
        .Field("posCoin5", &UILogin7Day::posCoin5)
        .Field("posCoin6", &UILogin7Day::posCoin6)
        .StaticOp("GetCountDayLogin", &UILogin7Day::GetCountDayLogin)
        .StaticOp("CheckClaimedLogin", &UILogin7Day::CheckClaimedLogin);
}  // namespace

}  // namespace tv
