/*
 * Holds the game's session state: daily counters, the bonus countdown, the player's country, AI
 * car names and total play time. Start reads the stored counters, resets the daily ones if the UTC
 * date has moved on, starts the countdown, and fills the country and name list that the flag and
 * name getters draw on. Members hold the live values while KeyValueStore keeps them between
 * launches, so each increment writes both. Play time is saved on pause and on quit. Events and the
 * play time property are sent only while cirroIsReady is set; the user id is set in Start without
 * that check.
 */
#include "core/GameManager.h"

#include <chrono>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"

namespace tv {

namespace {
constexpr int kMissionCount = 10;
constexpr float kWideScreenRatio = 0.562f;  // height / width below this is wider than 16:9

[[maybe_unused]] const auto kReflect =
    Reflect<GameManager>("GameManager")
        .Instance([] { return GameManager::Instance(); })
        .Field("countWatchAds", &GameManager::countWatchAds)
        .Field("countWinGame", &GameManager::countWinGame)
        .Field("maxTimeBigBonus", &GameManager::maxTimeBigBonus)
        .Field("currentTimeBigBonus", &GameManager::currentTimeBigBonus)
        .Field("currentMode", &GameManager::currentMode)
        .Field("stateScene", &GameManager::stateScene)
        .Field("YourCountry", &GameManager::YourCountry)
        .Field("listNameAICar", &GameManager::listNameAICar)
        .Field("loadRemoveConfigSuccess", &GameManager::loadRemoveConfigSuccess)
        .Field("ignoreRate", &GameManager::ignoreRate)
        .Field("ratioControll", &GameManager::ratioControll)
        .Field("cirroIsReady", &GameManager::cirroIsReady)
        .Field("countLogin", &GameManager::countLogin)
        .Field("startTimePlay", &GameManager::startTimePlay)
        .Field("timePlay", &GameManager::timePlay)
        .Static("TotalPoint", &GameManager::TotalPoint)
        .Static("KeyStar", &GameManager::KeyStar)
        .Static("KeyEpRateStar", &GameManager::KeyEpRateStar)
        .Static("HighLevelStunt", &GameManager::HighLevelStunt)
        .Static("HighLevelRace", &GameManager::HighLevelRace)
        .Static("HighLevelDerby", &GameManager::HighLevelDerby)
        .Static("CurrentLevel", &GameManager::CurrentLevel)
        .Static("Day", &GameManager::Day)
        .Static("Year", &GameManager::Year)
        .Static("CountWatchAds", &GameManager::CountWatchAds)
        .Static("CountWinGame", &GameManager::CountWinGame)
        .Static("CollectMission", &GameManager::CollectMission)
        .Static("Skybox", &GameManager::Skybox)
        .Static("CountAdsUnlockCar", &GameManager::CountAdsUnlockCar)
        .Static("ModeLocks", &GameManager::ModeLocks)
        .Static("TutShow", &GameManager::TutShow)
        .Static("FirstOpen", &GameManager::FirstOpen)
        .Static("FirstOpen_Win", &GameManager::FirstOpen_Win)
        .Static("MaxLives", &GameManager::MaxLives)
        .Static("TimeWarning", &GameManager::TimeWarning)
        .Op("IncreaseCountWatchAds", &GameManager::IncreaseCountWatchAds)
        .Op("IncreaseCountWinGame", &GameManager::IncreaseCountWinGame)
        .Op("ResetTimeBigBonus", &GameManager::ResetTimeBigBonus)
        .Op("GetRandomName", &GameManager::GetRandomName)
        .Op("GetYouSprite", &GameManager::GetYouSprite)
        .Op("GetRandomSprite", &GameManager::GetRandomSprite)
        .Op("LogEventCirro", &GameManager::LogEventCirro)
        .Op("SaveTimePlay", &GameManager::SaveTimePlay);

int GameSecond() {
  return static_cast<int>(Time::time());
}
}  // namespace

// The codes are also flag file names: FlagOf turns "fr" into Flags/fr_64. Keep the Unknown entry,
// since ToCountryCode falls back to it with at(), which throws if it is gone.
const std::map<SystemLanguage, std::string> GameManager::COUTRY_CODES = {
    {SystemLanguage::Afrikaans, "za"},
    {SystemLanguage::Arabic, "sa"},
    {SystemLanguage::Basque, "us"},
    {SystemLanguage::Belarusian, "by"},
    {SystemLanguage::Bulgarian, "bj"},
    {SystemLanguage::Catalan, "es"},
    {SystemLanguage::Chinese, "cn"},
    {SystemLanguage::Czech, "hk"},
    {SystemLanguage::Danish, "dk"},
    {SystemLanguage::Dutch, "be"},
    {SystemLanguage::English, "us"},
    {SystemLanguage::Estonian, "ee"},
    {SystemLanguage::Faroese, "fu"},
    {SystemLanguage::Finnish, "fi"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::Greek, "us"},
    {SystemLanguage::Hebrew, "il"},
    {SystemLanguage::Hungarian, "hu"},
    {SystemLanguage::Icelandic, "is"},
    {SystemLanguage::Indonesian, "id"},
    {SystemLanguage::Italian, "it"},
    {SystemLanguage::Japanese, "jp"},
    {SystemLanguage::Korean, "kr"},
    {SystemLanguage::Latvian, "lv"},
    {SystemLanguage::Lithuanian, "lt"},
    {SystemLanguage::Norwegian, "no"},
    {SystemLanguage::Polish, "pl"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Romanian, "ro"},
    {SystemLanguage::Russian, "ru"},
    {SystemLanguage::SerboCroatian, "sp"},
    {SystemLanguage::Slovak, "sk"},
    {SystemLanguage::Slovenian, "si"},
    {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Swedish, "se"},
    {SystemLanguage::Thai, "th"},
    {SystemLanguage::Turkish, "tr"},
    {SystemLanguage::Ukrainian, "ua"},
    {SystemLanguage::Vietnamese, "vn"},
    {SystemLanguage::ChineseSimplified, "cn"},
    {SystemLanguage::ChineseTraditional, "cn"},
    {SystemLanguage::Unknown, "us"},
};

std::string GameManager::ToCountryCode(SystemLanguage language) {
  auto it = COUTRY_CODES.find(language);
  return it != COUTRY_CODES.end() ? it->second : COUTRY_CODES.at(SystemLanguage::Unknown);
}

void GameManager::Awake() {
  DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() {
  const DeviceState& device = Device::state();
  // Both sides are cast because integer division would give 0 on a landscape screen. 1080 / 2400
  // is 0.45 and sets the flag below; 1080 / 1920 is 0.5625 and leaves it as it was.
  float ratio = static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
  Debug::Log("ratio :" + Str(ratio));
  if (ratio < kWideScreenRatio) ratioControll = true;

  // Loaded before the daily check: the other way round, the stored values would overwrite the
  // zeros of a reset.
  countWatchAds = KeyValueStore::GetInt(CountWatchAds, 0);
  countWinGame = KeyValueStore::GetInt(CountWinGame, 0);
  CheckDailyReset();
  bigBonus_ = StartCoroutine(CountBigBonus());

  YourCountry = ToCountryCode(device.language);
  Debug::Log("YourCountry : " + YourCountry);

  listNameAICar.clear();
  std::string names = Engine::Current().resources().LoadText("NameCar").value_or("");
  // Splits on commas and keeps empty pieces, so an empty or missing NameCar gives one empty name
  // and a trailing comma adds another. Spaces are not trimmed.
  for (size_t start = 0;;) {
    size_t comma = names.find(',', start);
    // On the last piece comma is npos, and npos - start is at least as long as what is left, so
    // substr stops at the end of the text.
    listNameAICar.push_back(names.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  Debug::Log("count :" + Str(static_cast<int>(listNameAICar.size())));

  startTimePlay = GameSecond();
  Engine::Current().analytics().SetUserId(device.uniqueIdentifier);
}

void GameManager::CheckDailyReset() {
  using namespace std::chrono;
  auto today = floor<days>(Device::UtcNow());
  year_month_day date{today};
  int year = static_cast<int>(date.year());
  // Counted from 1: 1 February is 31 days after 1 January, giving 32.
  int dayOfYear = (today - sys_days{date.year() / January / 1}).count() + 1;

  int lastYear = KeyValueStore::GetInt(Year, 0);
  // With nothing stored the year reads as 0, so a first run takes this branch. Day numbers are
  // compared only within one year, because 1 January (1) is below 31 December (365). If the clock
  // has moved back, neither branch runs and nothing is reset.
  if (lastYear < year) {
    ResetDaily();
    KeyValueStore::SetInt(Day, dayOfYear);
    KeyValueStore::SetInt(Year, year);
  } else if (lastYear == year && KeyValueStore::GetInt(Day, 0) < dayOfYear) {
    ResetDaily();
    KeyValueStore::SetInt(Day, dayOfYear);
  }
}

void GameManager::ResetDaily() {
  // The stored counters keep their old values until the next increment stores the new ones.
  countWatchAds = 0;
  countWinGame = 0;
  for (int n = 0; n < kMissionCount; ++n) KeyValueStore::SetInt(CollectMission + Str(n), 0);
}

Co GameManager::CountBigBonus() {
  // Counts up by one after each wait and ends at the maximum. The maximum is read again on every
  // pass, so changing it takes effect while the count is running.
  while (currentTimeBigBonus < maxTimeBigBonus) {
    co_await Wait(1);
    ++currentTimeBigBonus;
  }
}

void GameManager::ResetTimeBigBonus() {
  // A reset while a countdown still runs replaces it rather than running two side by side.
  StopCoroutine(bigBonus_);
  // Zeroed before the new coroutine starts, as one that finds the count already at the maximum
  // ends without waiting.
  currentTimeBigBonus = 0;
  bigBonus_ = StartCoroutine(CountBigBonus());
}

void GameManager::StoreFirstStartDefaults() {
  // The stored flag lets the defaults be written once: later calls return here, so they cannot
  // overwrite the player's sound setting or points.
  if (KeyValueStore::GetInt("FirstTime", 0) != 0) return;
  KeyValueStore::SetInt("FirstTime", 1);
  KeyValueStore::SetInt("SoundControl", 1);
  KeyValueStore::SetInt(TotalPoint, 500);
}

void GameManager::IncreaseCountWatchAds() {
  ++countWatchAds;
  KeyValueStore::SetInt(CountWatchAds, countWatchAds);
  // Called after the member and the store are updated, so a listener reads the new count from
  // either.
  if (onCountWatchAdsChanged) onCountWatchAdsChanged();
}

void GameManager::IncreaseCountWinGame() {
  ++countWinGame;
  KeyValueStore::SetInt(CountWinGame, countWinGame);
}

std::shared_ptr<Sprite> GameManager::FlagOf(const std::string& code) {
  Resources& resources = Engine::Current().resources();
  if (auto sprite = resources.LoadSprite("Flags/" + code + "_64")) return sprite;
  Debug::Log("null");
  return resources.LoadSprite("Flags/us_64");
}

std::shared_ptr<Sprite> GameManager::GetYouSprite() {
  return FlagOf(YourCountry);
}

std::shared_ptr<Sprite> GameManager::GetRandomSprite() {
  // Draws a language number rather than a country, so this relies on SystemLanguage being numbered
  // from 0. A number without a map entry becomes the Unknown code.
  int k = Random::Range(0, static_cast<int>(COUTRY_CODES.size()));
  return FlagOf(ToCountryCode(static_cast<SystemLanguage>(k)));
}

std::string GameManager::GetRandomName() {
  if (listNameAICar.empty()) return {};
  return listNameAICar[static_cast<size_t>(
      Random::Range(0, static_cast<int>(listNameAICar.size())))];
}

void GameManager::LogEventCirro(const std::string& eventName) {
  // Events that arrive before the flag is set are dropped, not queued.
  if (cirroIsReady) Engine::Current().analytics().LogEvent(eventName);
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) SaveTimePlay();
}

void GameManager::OnApplicationQuit() {
  SaveTimePlay();
}

void GameManager::SaveTimePlay() {
  int now = GameSecond();
  // Adds only the stretch since the last save. With 100 stored, a start at 20 and a pause at 50,
  // the total is 130; moving the start to 50 lets a quit at 55 add 5 more instead of 35. Both ends
  // are whole seconds, so cut-off fractions do not pile up over many saves.
  timePlay = KeyValueStore::GetInt("time_play", 0) + (now - startTimePlay);
  KeyValueStore::SetInt("time_play", timePlay);
  startTimePlay = now;
  Debug::Log("TimePLay :" + Str(timePlay));
  if (cirroIsReady) Engine::Current().analytics().SetUserProperty("time_play", Str(timePlay));
}

}  // namespace tv
