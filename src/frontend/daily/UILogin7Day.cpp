/*
 * Runs the login reward popup on three stored values: the day count, the date last recorded and a
 * claimed flag. CheckClaimedLogin advances the count once the previous reward is claimed and the
 * date differs. SetUIStart marks the tiles and decides whether a claim is open, and ButtonClaim
 * pays it and stores the flag and date. The count moves by claims rather than by calendar, so days
 * away are not lost.
 */
#include "frontend/daily/UILogin7Day.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "frontend/menu/MainMenuManager.h"
#include "frontend/menu/UIManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/LocalDateTime.h"
#include "services/ads/AdRequest.h"

namespace tv {

namespace {

using namespace std::chrono;

constexpr int kLastDay = 14, kRestartDay = 8;

// A row carries either coins or a car. The start position is a pointer to a member, so one
// constant table serves whichever popup object is claiming.
struct DayReward {
  int coins;                          // times the claim's multiplier
  int car;                            // the car unlocked instead, or 0
  Ref<Transform> UILogin7Day::*from;  // where the coins fly from
};

// Day d at index d - 1; later day numbers give nothing.
const std::array<DayReward, 7> kRewards{{{2000, 0, &UILogin7Day::posCoin1},
                                         {0, 3, nullptr},
                                         {3000, 0, &UILogin7Day::posCoin2},
                                         {5000, 0, &UILogin7Day::posCoin4},
                                         {7000, 0, &UILogin7Day::posCoin5},
                                         {10000, 0, &UILogin7Day::posCoin6},
                                         {0, 6, nullptr}}};

// Null outside days 1 to 7; callers must check it.
const DayReward* RewardOf(int day) {
  if (day < 1 || day > static_cast<int>(kRewards.size())) return nullptr;
  return &kRewards[static_cast<size_t>(day - 1)];
}

// "2026-12-22T07:30:00", local time: one form, whatever the device's language or region.
std::string Format(system_clock::time_point local) {
  // Flooring to whole days gives the date, and what remains is the time of day.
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

// Drops the time of day, so 23:59 and 00:01 two minutes later are different dates. Unreadable text
// gives no date.
std::optional<year_month_day> DateOf(const std::string& text) {
  auto at = ParseLocalDateTime(text);
  if (!at) return std::nullopt;
  return year_month_day{floor<days>(*at)};
}

year_month_day Today() {
  return year_month_day{floor<days>(Device::LocalNow())};
}

// Accepts a null parent and passes null on, so lookups can be nested without checks in between.
Transform* Child(Transform* parent, int index) {
  return parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

void Show(Transform* part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

// Day 1 is at index 0. A day without a tile gives null, which Show ignores.
Transform* Tile(const std::vector<Ref<GameObject>>& tiles, int day) {
  if (day < 1 || day > static_cast<int>(tiles.size())) return nullptr;
  const Ref<GameObject>& tile = tiles[static_cast<size_t>(day - 1)];
  return tile ? &tile->transform() : nullptr;
}

}  // namespace

int UILogin7Day::GetCountDayLogin() {
  return KeyValueStore::GetInt(LOGIN7DAY_COUNT, 0);
}

// True only when today's reward is already claimed. This also writes: the first call creates the
// three values as day 1, and a call on a new date after a claim opens the next day. Repeating it
// then changes nothing, since the flag is 0 again.
bool UILogin7Day::CheckClaimedLogin() {
  if (!KeyValueStore::HasKey(LOGIN7DAY_LAST_DAY_PLAY)) {
    KeyValueStore::SetString(LOGIN7DAY_LAST_DAY_PLAY, Format(Device::LocalNow()));
    KeyValueStore::SetInt(LOGIN7DAY_COUNT, 1);
    KeyValueStore::SetInt(LOGIN7DAY_CLAIMED, 0);
    return false;
  }
  // An unclaimed reward stays open however many days pass, and the count waits with it.
  if (KeyValueStore::GetInt(LOGIN7DAY_CLAIMED, 0) != 1) return false;

  std::string stored = KeyValueStore::GetString(LOGIN7DAY_LAST_DAY_PLAY, "");
  std::optional<year_month_day> last = DateOf(stored);
  if (!last) Debug::Log("last_day_play \"" + stored + "\" is not a date; counting a new day");
  // An unreadable stored date falls through and counts as a new day, so the player isn't locked
  // out.
  if (last && *last == Today()) return true;
  int count = GetCountDayLogin();
  KeyValueStore::SetInt(LOGIN7DAY_CLAIMED, 0);
  KeyValueStore::SetString(LOGIN7DAY_LAST_DAY_PLAY, Format(Device::LocalNow()));
  // Day 3 becomes 4, while 14 goes back to 8. Five days away still add just one.
  KeyValueStore::SetInt(LOGIN7DAY_COUNT, count == kLastDay ? kRestartDay : count + 1);
  return false;
}

void UILogin7Day::Awake() {
  instance::FirstWins(instance, *this);
}

void UILogin7Day::Start() {
  SetUIStart();
}

// The count is read before CheckClaimedLogin, so a day opened by that call isn't in countLogin
// yet; an earlier call keeps the two in step.
void UILogin7Day::SetUIStart() {
  countLogin = GetCountDayLogin();
  GameManager::Instance()->countLogin = countLogin;
  for (int day = 1; day < countLogin; ++day) ShowClaimed(day);
  // On an empty store the call below writes day 1, so the same number is used here. GameManager
  // has already been given the 0.
  if (countLogin == 0) countLogin = 1;
  if (CheckClaimedLogin()) {
    ShowClaimed(countLogin);
    Show(btnActiveClaim, false);
    Show(btnActiveClaimX2, false);
    isReady = false;
  } else {
    ShowToday(countLogin, true);
    isReady = true;
  }
  // A car is not tripled, and past the last reward day there is nothing to claim at all.
  const DayReward* reward = RewardOf(countLogin);
  // Overrides the readiness set above, so ButtonClaim does nothing on such days.
  if (!reward) {
    Show(btnActiveClaim, false);
    isReady = false;
  }
  if (!reward || reward->car != 0) Show(btnActiveClaimX2, false);
}

void UILogin7Day::ButtonClaim(int mul) {
  // Cleared further down, so a second press, or a video finishing after a plain claim, pays
  // nothing.
  if (!isReady) return;
  GiveReward(mul);
  Show(btnActiveClaim, false);
  Show(btnActiveClaimX2, false);
  isReady = false;
  ShowClaimed(countLogin);
  ShowToday(countLogin, false);
  // Without this flag CheckClaimedLogin would never move on to the next day.
  KeyValueStore::SetInt(LOGIN7DAY_CLAIMED, 1);
  // The claim belongs to today even when the calendar moved on days ago: a reward left open
  // for a while and claimed now must not make the next one due before tomorrow.
  KeyValueStore::SetString(LOGIN7DAY_LAST_DAY_PLAY, Format(Device::LocalNow()));
  // The popup closes first, and the rating prompt is due half a second later.
  Invoke([this] { CloseLogin(); }, 0.5);
  Invoke([this] { CallRate(); }, 1);
}

// The multiplier applies to coins only: day 1 claimed with 3 pays 6000, while a car is unlocked
// once.
void UILogin7Day::GiveReward(int mul) {
  const DayReward* reward = RewardOf(countLogin);
  MainMenuManager* menu = MainMenuManager::instance.get();
  if (!reward || !menu) return;
  if (reward->car != 0) {
    menu->UnlockCar(reward->car);
    return;
  }
  // The rows with a null member pointer are the car rows, which have already returned, so the
  // pointer is valid here.
  const Ref<Transform>& from = this->*(reward->from);
  menu->IncreaseTotalPoint(reward->coins * mul, from ? from->position() : Vector3{});
}

void UILogin7Day::ButtonClaimX2Ads() {
  // The callback tests this reference before claiming, as the popup may be gone by the time the
  // video ends.
  Ref<UILogin7Day> self(this);
  AdRequest::Rewarded("Ads_X3Coin_Login", [self] {
    if (self) self->ButtonClaim(3);
  });
}

void UILogin7Day::CloseLogin() {
  gameObject().SetActive(false);
}

// Only players who have not given five stars, and not on their very first day.
void UILogin7Day::CallRate() {
  // A player who has never rated reads as 0 stars and is asked too.
  if (KeyValueStore::GetInt(GameManager::KeyStar, 0) <= 4 && countLogin > 1)
    UIManager::Instance()->ShowPopRateUs(false);
}

// Today's marker is the tile's first child.
void UILogin7Day::ShowToday(int day, bool on) {
  Show(Child(Tile(listUIReward, day), 0), on);
}

// The claimed mark is the third child of the tile's third child, so reordering a tile's children
// breaks this lookup.
void UILogin7Day::ShowClaimed(int day) {
  Show(Child(Child(Tile(listUIReward, day), 2), 2), true);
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
        .StaticOp("CheckClaimedLogin", &UILogin7Day::CheckClaimedLogin)
        .Op("SetUIStart", &UILogin7Day::SetUIStart)
        .Op("ButtonClaim", &UILogin7Day::ButtonClaim)
        .Op("ButtonClaimX2Ads", &UILogin7Day::ButtonClaimX2Ads)
        .Op("CloseLogin", &UILogin7Day::CloseLogin);
}  // namespace

}  // namespace tv
