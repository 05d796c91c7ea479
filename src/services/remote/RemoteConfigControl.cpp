/*
 * Loads settings from the local store, offers them to the remote service as defaults, fetches, and
 * keeps the accepted answers for the next launch. Control runs from Start through OnDependencies,
 * InitializeCirro and FetchDataAsync to OnFetched, with two asynchronous waits, and a successful
 * fetch goes on to ApplyValues and Save. The kInts and kTexts tables drive loading, defaults,
 * applying and saving alike, so one row covers all four steps. The Reflect list is separate and
 * needs its own line for a new field.
 */
#include "services/remote/RemoteConfigControl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/UtcText.h"

namespace tv {

namespace {
using Self = RemoteConfigControl;

// What the save step writes for an integer setting.
enum class Saved { Value, Zero, Nothing };

// The member pointer lets one loop read or write any setting. storedDefault matters only while the
// key is absent from the local store.
struct IntSetting {
  const char* key;
  int Self::*field;
  int storedDefault;
  Saved saved;
  // What a server may send; anything else keeps the stored value. Switches (-1 to 1: any value
  // but 0 is on) may also come as true or false, counts and seconds may not.
  int least, most;
};

// The remote key, the stored key and the field share one name.
constexpr std::array<IntSetting, 13> kInts{{
    {"fullads_enable", &Self::fullads_enable, 1, Saved::Value, -1, 1},
    {"banner_enable", &Self::banner_enable, 0, Saved::Value, -1, 1},
    {"startapp_enable", &Self::startapp_enable, 0, Saved::Value, -1, 1},
    {"ads_interval", &Self::ads_interval, 30, Saved::Value, 0, 3600},
    // Negative is how a server asks for the usual 6 s.
    {"time_load_startapp", &Self::time_load_startapp, 6, Saved::Value, -3600, 60},
    // A fresh launch never shows cross-promotion before its own fetch succeeded.
    {"more_game_video", &Self::more_game_video, 0, Saved::Zero, -1, 1},
    {"count_more_game_video", &Self::count_more_game_video, 1, Saved::Value, 0, 100},
    {"show_character", &Self::show_character, 0, Saved::Value, -1, 1},
    {"forceAds_startlevel", &Self::forceAds_startlevel, 1, Saved::Value, -1, 1},
    {"forceAds_pause", &Self::forceAds_pause, 1, Saved::Value, -1, 1},
    {"forceAds_backscene", &Self::forceAds_backscene, 1, Saved::Value, -1, 1},
    {"level_rate", &Self::level_rate, 3, Saved::Value, 1, 999},
    {"button_rate_menu", &Self::button_rate_menu, 0, Saved::Nothing, -1, 1},
}};
// Stored empty after a fetch, for the same reason as more_game_video.
constexpr std::array<std::pair<const char*, std::string Self::*>, 2> kTexts{{
    {"data_more_game_icon", &Self::data_more_game_icon},
    {"data_moregame_utm", &Self::data_moregame_utm},
}};
// The only fractional setting, so it stands outside the tables and each step handles it by hand.
constexpr const char* kThreshold = "taichi_threshold";
constexpr float kThresholdStoredDefault = 0.01f;

[[maybe_unused]] const auto kReflect =
    Reflect<Self>("RemoteConfigControl")
        .Instance([] { return RemoteConfigControl::instance.get(); })
        .Field("fullads_enable", &Self::fullads_enable)
        .Field("banner_enable", &Self::banner_enable)
        .Field("startapp_enable", &Self::startapp_enable)
        .Field("ads_interval", &Self::ads_interval)
        .Field("time_load_startapp", &Self::time_load_startapp)
        .Field("more_game_video", &Self::more_game_video)
        .Field("count_more_game_video", &Self::count_more_game_video)
        .Field("data_more_game_icon", &Self::data_more_game_icon)
        .Field("data_moregame_utm", &Self::data_moregame_utm)
        .Field("show_character", &Self::show_character)
        .Field("forceAds_startlevel", &Self::forceAds_startlevel)
        .Field("forceAds_pause", &Self::forceAds_pause)
        .Field("forceAds_backscene", &Self::forceAds_backscene)
        .Field("level_rate", &Self::level_rate)
        .Field("button_rate_menu", &Self::button_rate_menu)
        .Field("taichi_threshold", &Self::taichi_threshold)
        .Field("isDataFetched", &Self::isDataFetched)
        .Field("isCirroInitialized", &Self::isCirroInitialized)
        .Field("dependencyStatus", &Self::dependencyStatus)
        .Op("FetchDataAsync", &Self::FetchDataAsync);

// Toward zero, as the game has always read remote numbers: 2.9 is 2 and -0.5 is 0.
int Truncated(double value) {
  // The clamp comes before the cast because converting a double outside the range of int is
  // undefined in C++. 1e12 becomes 2147483647, which each row's range then refuses.
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::clamp(value, kMin, kMax)));
}

RemoteConfigService& Service() {
  return Engine::Current().remoteConfig();
}
}  // namespace

void RemoteConfigControl::Awake() {
  instance::LastWins(instance, *this);
}

void RemoteConfigControl::Start() {
  // Analytics is ready with its own service, whether or not remote settings can be had.
  if (Engine::Current().analytics().available()) GameManager::Instance()->cirroIsReady = true;
  // The answer may arrive after this object is gone, so the callback tests the Ref first.
  Ref<RemoteConfigControl> self(this);
  Service().CheckAndFixDependencies([self](DependencyStatus status) {
    if (self) self->OnDependencies(status);
  });
}

void RemoteConfigControl::OnDependencies(DependencyStatus status) {
  dependencyStatus = status;
  // On this path no stored value is loaded, no fetch starts and OnFetchDone is not called.
  if (status != DependencyStatus::Available) {
    Debug::Log("Could not resolve all Cirro dependencies: " +
               std::string(EnumNames<DependencyStatus>::names.at(static_cast<size_t>(status))));
    return;
  }
  InitializeCirro();
}

void RemoteConfigControl::InitializeCirro() {
  std::map<std::string, RemoteConfigService::Default> defaults;
  for (const IntSetting& s : kInts) {
    // The field is filled first and then copied into the defaults, so both agree. With nothing
    // stored, ads_interval is 30 in both; if an earlier launch saved 45, it is 45 in both.
    this->*s.field = KeyValueStore::GetInt(s.key, s.storedDefault);
    defaults[s.key] = static_cast<long long>(this->*s.field);
  }
  for (const auto& [key, field] : kTexts) {
    this->*field = KeyValueStore::GetString(key, "");
    defaults[key] = this->*field;
  }
  taichi_threshold = KeyValueStore::GetFloat(kThreshold, kThresholdStoredDefault);
  defaults[kThreshold] = static_cast<double>(taichi_threshold);
  Service().SetDefaults(std::move(defaults));
  Debug::Log("RemoteConfig configured and ready!");
  // Set before the fetch begins, so a fetch callback finds the stored values loaded and this flag
  // true.
  isCirroInitialized = true;
  FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
  Debug::Log("Fetching data...");
  Ref<RemoteConfigControl> self(this);
  Service().FetchAsync([self](RemoteConfigService::FetchOutcome outcome) {
    if (self) self->OnFetched(outcome.canceled, outcome.faulted);
  });
}

// The two flags choose only the first log line. Whether values are applied depends on the
// service's lastFetchStatus.
void RemoteConfigControl::OnFetched(bool canceled, bool faulted) {
  if (canceled)
    Debug::Log("Fetch canceled.");
  else if (faulted)
    Debug::Log("Fetch encountered an error.");
  else
    Debug::Log("Fetch completed successfully!");

  const auto& info = Service().info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Fetched values become readable through GetValue only once activated, so this has to
      // precede ApplyValues.
      Service().Activate();
      Debug::Log("Remote data loaded and ready (last fetch time " + UtcText(info.fetchTime) + ").");
      ApplyValues();
      break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        Debug::Log("Fetch throttled until " + UtcText(info.throttledEndTime));
      else
        Debug::Log("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending:
      Debug::Log("Latest Fetch call still pending.");
      break;
  }
  // Runs after success, failure and pending alike, so a listener that needs fresh values should
  // look at isDataFetched.
  if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::ApplyValues() {
  auto refuse = [](const char* key, const RemoteConfigService::ConfigValue& v, double least,
                   double most) {
    Debug::Log("Remote setting " + std::string(key) + " = " + v.StringValue() +
               " is out of range (" + Str(least) + " to " + Str(most) +
               "); it keeps its stored value");
  };
  for (const IntSetting& s : kInts) {
    auto v = Service().GetValue(s.key);
    // Truncation comes before the range test: 1.9 for fullads_enable is accepted as 1, and -0.5
    // for ads_interval as 0, while 3601 is refused.
    int value = Truncated(v.DoubleValue());
    // A true or false is refused for any row whose range goes beyond -1 to 1, even if its number
    // would fit. That stops true from becoming an ads_interval of one second.
    if ((v.IsBool() && (s.least < -1 || s.most > 1)) || value < s.least || value > s.most)
      refuse(s.key, v, s.least, s.most);
    else
      this->*s.field = value;
  }
  for (const auto& [key, field] : kTexts) this->*field = Service().GetValue(key).StringValue();
  auto threshold = Service().GetValue(kThreshold);
  // The fraction matters here, so the value is tested untruncated; 0 and 1 themselves are
  // accepted.
  if (threshold.IsBool() || threshold.DoubleValue() < 0 || threshold.DoubleValue() > 1)
    refuse(kThreshold, threshold, 0, 1);
  else
    taichi_threshold = static_cast<float>(threshold.DoubleValue());
  GameManager::Instance()->loadRemoveConfigSuccess = true;
  Save();
  Debug::Log("OnRemoteDone " + Str(fullads_enable) + " --");
  // Raised last, so code that sees it true finds the values both applied and saved.
  isDataFetched = true;
}

// Writes the fields as they stand, so a refused remote value leaves the earlier setting in the
// store.
void RemoteConfigControl::Save() {
  for (const IntSetting& s : kInts) {
    if (s.saved == Saved::Value) KeyValueStore::SetInt(s.key, this->*s.field);
    // Only the stored copy is cleared. The field keeps the fetched value, so the video can still
    // show during this run.
    if (s.saved == Saved::Zero) KeyValueStore::SetInt(s.key, 0);
  }
  for (const auto& [key, field] : kTexts) KeyValueStore::SetString(key, "");
  KeyValueStore::SetFloat(kThreshold, taichi_threshold);
}

}  // namespace tv
