/*
 * Turns game moments into analytics calls by three routes: plain names through GameManager,
 * parameter sets through Constant::LogCirroEvent, and typed records, user properties and
 * milestones through Tracker. The helpers in the unnamed namespace build the shared shapes, which
 * leaves the public methods to choose names and bounds. Nothing is remembered between calls, so
 * the day, launch and ad counts have to come from the caller. Event names are part of the
 * reporting contract: a changed prefix or underscore starts a separate event.
 */
#include "services/remote/CirroEvents.h"

#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "services/remote/Tracker.h"

namespace tv {

namespace {
using Analytics::Feature_AD_STATUS;
using Analytics::Feature_LEVEL_STATUS;
using Analytics::ML_EVENT_TYPE;
using Analytics::USER_PROPERTIES;
using Analytics::USER_PROPERTIES_TYPE;

// Bound so that developer tools and scenario scripts can send any of them.
[[maybe_unused]] const auto kReflect =
    Reflect<CirroEvents>("CirroEvents")
        .StaticOp("ForceAdStatus", &CirroEvents::ForceAdStatus)
        .StaticOp("RewardAdStatus", &CirroEvents::RewardAdStatus)
        .StaticOp("LevelStart", &CirroEvents::LevelStart)
        .StaticOp("LevelFinish", &CirroEvents::LevelFinish)
        .StaticOp("UnlockLevel", &CirroEvents::UnlockLevel)
        .StaticOp("TimePlay", &CirroEvents::TimePlay)
        .StaticOp("PaidAdImpression", &CirroEvents::PaidAdImpression)
        .StaticOp("MaxLevelStuntMode", &CirroEvents::MaxLevelStuntMode)
        .StaticOp("MaxLevelRacingMode", &CirroEvents::MaxLevelRacingMode)
        .StaticOp("MaxLevelDerbyMode", &CirroEvents::MaxLevelDerbyMode)
        .StaticOp("MoreGameVideo", &CirroEvents::MoreGameVideo)
        .StaticOp("MoreGameIcon", &CirroEvents::MoreGameIcon)
        .StaticOp("PushNotification", &CirroEvents::PushNotification)
        .StaticOp("InterstitialNotReady", &CirroEvents::InterstitialNotReady)
        .StaticOp("InterstitialNotReadyInternet", &CirroEvents::InterstitialNotReadyInternet)
        .StaticOp("InterstitialAdClick", &CirroEvents::InterstitialAdClick)
        .StaticOp("InterstitialAdClosed", &CirroEvents::InterstitialAdClosed)
        .StaticOp("InterstitialAdShowFailed", &CirroEvents::InterstitialAdShowFailed)
        .StaticOp("CpaFullAds", &CirroEvents::CpaFullAds)
        .StaticOp("RewardedVideoAdNotReady", &CirroEvents::RewardedVideoAdNotReady)
        .StaticOp("RewardedVideoAdNotReadyInternet", &CirroEvents::RewardedVideoAdNotReadyInternet)
        .StaticOp("RewardedVideoAdShowFailed", &CirroEvents::RewardedVideoAdShowFailed)
        .StaticOp("RewardedVideoAdRewarded", &CirroEvents::RewardedVideoAdRewarded)
        .StaticOp("BannerAdLoaded", &CirroEvents::BannerAdLoaded)
        .StaticOp("BannerAdLoadFailed", &CirroEvents::BannerAdLoadFailed)
        .StaticOp("StartLevelStuntMode", &CirroEvents::StartLevelStuntMode)
        .StaticOp("LevelStuntModeCompleted", &CirroEvents::LevelStuntModeCompleted)
        .StaticOp("HightLevelStuntMode", &CirroEvents::HightLevelStuntMode)
        .StaticOp("StartLevelRaceMode", &CirroEvents::StartLevelRaceMode)
        .StaticOp("HightLevelRaceMode", &CirroEvents::HightLevelRaceMode)
        .StaticOp("ClickQuickNext", &CirroEvents::ClickQuickNext)
        .StaticOp("CompletedDerbyMode", &CirroEvents::CompletedDerbyMode)
        .StaticOp("TotalSession", &CirroEvents::TotalSession)
        .StaticOp("ForceAdSuccess", &CirroEvents::ForceAdSuccess)
        .StaticOp("RewardAdSuccess", &CirroEvents::RewardAdSuccess)
        .StaticOp("LevelUp", &CirroEvents::LevelUp);

// The parameterless events all pass through here. This helper makes no readiness test of its own,
// so the gating promised for them rests on LogEventCirro.
void Named(const std::string& name) {
  GameManager::Instance()->LogEventCirro(name);
}

// The flag is raised by RemoteConfigControl::Start once the analytics service is available. Only
// calls that bypass both Named and Tracker need to ask for it here.
bool Ready() {
  return GameManager::Instance()->cirroIsReady;
}

// Forced and rewarded ads share one record shape and differ only in the action, so a new field
// added here reaches both.
void AdStatus(Feature_AD_STATUS::ACTION_NAME action, const std::string& pos, bool succeeded,
              bool online) {
  Feature_AD_STATUS record;
  record.action_name = action;
  record.status_Ad_position = pos;
  record.status_result = succeeded ? Feature_AD_STATUS::STATUS_RESULT::_succeed
                                   : Feature_AD_STATUS::STATUS_RESULT::_fail;
  record.status_internet =
      online ? Feature_AD_STATUS::STATUS_INTERNET::_yes : Feature_AD_STATUS::STATUS_INTERNET::_no;
  Tracker::LogEvent(record);
}

// The level travels as text, because the record's level field takes the result of Str.
void LevelStatus(Feature_LEVEL_STATUS::ACTION_NAME action, int lvl) {
  Feature_LEVEL_STATUS record;
  record.action_name = action;
  record.level = Str(lvl);
  Tracker::LogEvent(record);
}

// Online, the ad itself was missing, so the placement is sent too: prefix "InterstitialNotReady"
// with pos "pause" gives "InterstitialNotReady_InternetReady" and
// "InterstitialNotReady_InternetReady_Pos_pause". Offline, one name is sent and pos is ignored.
void NotReadyInternet(const std::string& prefix, const std::string& pos, bool online) {
  if (online) {
    Named(prefix + "_InternetReady");
    Named(prefix + "_InternetReady_Pos_" + pos);
  } else {
    Named(prefix + "_InternetNotReady");
  }
}

// The first event gives the total over all placements, the second the share of one: pos "pause"
// adds "InterstitialAdClickEvent_pause" to "InterstitialAdClickEvent".
void AtPosition(const std::string& name, const std::string& pos) {
  Named(name);
  Named(name + "_" + pos);
}
}  // namespace

void CirroEvents::ForceAdStatus(const std::string& pos, bool succeeded, bool online) {
  AdStatus(Feature_AD_STATUS::ACTION_NAME::_force_ads, pos, succeeded, online);
}

void CirroEvents::RewardAdStatus(const std::string& pos, bool succeeded, bool online) {
  AdStatus(Feature_AD_STATUS::ACTION_NAME::_ads_reward, pos, succeeded, online);
}

void CirroEvents::LevelStart(int lvl) {
  LevelStatus(Feature_LEVEL_STATUS::ACTION_NAME::_start, lvl);
}

void CirroEvents::LevelFinish(int lvl) {
  LevelStatus(Feature_LEVEL_STATUS::ACTION_NAME::_finish, lvl);
}

// A user property describes the player from now on, where an event records a single moment.
void CirroEvents::UnlockLevel(int lvl) {
  Tracker::SetUserProperties(USER_PROPERTIES{USER_PROPERTIES_TYPE::unlock_level, Str(lvl)});
}

void CirroEvents::TimePlay(int seconds) {
  Tracker::SetUserProperties(USER_PROPERTIES{USER_PROPERTIES_TYPE::time_play, Str(seconds)});
}

// The currency is fixed, so revenue must already be in US dollars when it is passed in. It is sent
// as a number, not as text.
void CirroEvents::PaidAdImpression(const std::string& adUnit, const std::string& adNetwork,
                                   double revenue) {
  Constant::LogCirroEvent(
      "paid_ad_impression",
      {Constant::MakeParam("ad_unit", adUnit), Constant::MakeParam("ad_network", adNetwork),
       Constant::MakeParam("currency", std::string("usd")), Constant::MakeParam("value", revenue)});
}

// LogCirroEvent is also used for ungated events, so the gate has to be applied here before the
// call.
void CirroEvents::MaxLevelStuntMode(int lvl) {
  if (Ready())
    Constant::LogCirroEvent("MaxLevelStuntMode",
                            {Constant::MakeParam("StuntMode", static_cast<long long>(lvl))});
}

// Pairs carries text, so level 12 is sent as "12". Moving to MakeParam with a number would change
// the parameter's type in the reports.
void CirroEvents::MaxLevelRacingMode(int lvl) {
  if (Ready())
    Constant::LogCirroEvent("MaxLevelRacingMode", Constant::Pairs{{"RacingMode", Str(lvl)}});
}

void CirroEvents::MaxLevelDerbyMode(int lvl) {
  Constant::LogCirroEvent("MaxLevelDerbyMode",
                          {Constant::MakeParam("DerbyMode", static_cast<long long>(lvl))});
}

// MoreGameVideo::OnClickBt sends the same event name and key directly, so a change to either must
// be made in both places.
void CirroEvents::MoreGameVideo(const std::string& packageName) {
  Constant::LogCirroEvent("More_Game_Video", Constant::Pairs{{"packageName", packageName}});
}

// Shares its name and key with the event that MoregameItem::ClickMe sends directly.
void CirroEvents::MoreGameIcon(const std::string& packageName) {
  Constant::LogCirroEvent("More_Game_Icon", Constant::Pairs{{"packageName", packageName}});
}

// The action name is constant, and callBack is what tells one notification from another.
void CirroEvents::PushNotification(const std::string& callBack) {
  Constant::LogCirroEvent(
      "push_notification",
      Constant::Pairs{{"action_name", "notification_enter"}, {"value", callBack}});
}

void CirroEvents::InterstitialNotReady() {
  Named("InterstitialNotReady");
}

void CirroEvents::InterstitialNotReadyInternet(const std::string& pos, bool online) {
  NotReadyInternet("InterstitialNotReady", pos, online);
}

void CirroEvents::InterstitialAdClick(const std::string& pos) {
  AtPosition("InterstitialAdClickEvent", pos);
}

void CirroEvents::InterstitialAdClosed(const std::string& pos) {
  AtPosition("InterstitialAdClosedEvent", pos);
}

void CirroEvents::InterstitialAdShowFailed() {
  Named("InterstitialAdShowFailedEvent");
}

// The launch and the day are judged independently, so one closed ad can send two events: count 3,
// launches 2, day 0 gives "Event_CPA_Session_2_FullAds_3" and "Event_CPA_Day_0_FullAds_3". With
// launches 3 and day 2 nothing is sent. Only the upper bound of count is tested here; starting
// from 1 is up to the caller.
void CirroEvents::CpaFullAds(int count, int launches, int day) {
  if (count > 10) return;
  if (launches == 2)
    Named("Event_CPA_Session_2_FullAds_" + Str(count));
  else if (launches == 1)
    Named("Event_CPA_Session_1_FullAds_" + Str(count));
  if (day == 1)
    Named("Event_CPA_Day_1_FullAds_" + Str(count));
  else if (day == 0)
    Named("Event_CPA_Day_0_FullAds_" + Str(count));
}

void CirroEvents::RewardedVideoAdNotReady() {
  Named("RewardedVideoAdNotReady");
}

void CirroEvents::RewardedVideoAdNotReadyInternet(const std::string& pos, bool online) {
  NotReadyInternet("RewardedVideoAdNotReady", pos, online);
}

void CirroEvents::RewardedVideoAdShowFailed() {
  Named("RewardedVideoAdShowFailedEvent");
}

void CirroEvents::RewardedVideoAdRewarded(const std::string& pos) {
  AtPosition("RewardedVideoAdRewardedEvent", pos);
}

void CirroEvents::BannerAdLoaded() {
  Named("BannerAdLoadedEvent");
}

void CirroEvents::BannerAdLoadFailed() {
  Named("BannerAdLoadFailedEvent");
}

// The day comes first here and in LevelStuntModeCompleted, but second in the three calls after
// them. Both are plain ints, so the compiler accepts swapped arguments. Day 0 and level 5 give
// "StartLevelStuntMode__day0_5", double underscore included.
void CirroEvents::StartLevelStuntMode(int day, int lvl) {
  if (day <= 1) Named("StartLevelStuntMode__day" + Str(day) + "_" + Str(lvl));
}

// Day 1 and level 7 give "LevelStuntModeCompleted_day1_7", with a single underscore before the
// day.
void CirroEvents::LevelStuntModeCompleted(int day, int lvl) {
  if (day <= 1) Named("LevelStuntModeCompleted_day" + Str(day) + "_" + Str(lvl));
}

// The level comes first from here on: (7, 1) gives "HightLevelStuntMode_Level7_Day1".
void CirroEvents::HightLevelStuntMode(int lvl, int day) {
  if (day <= 1) Named("HightLevelStuntMode_Level" + Str(lvl) + "_Day" + Str(day));
}

// Level 4 on day 0 gives "StartLevelRaceMode_4_day0"; the level has no label in this name.
void CirroEvents::StartLevelRaceMode(int lvl, int day) {
  if (day <= 1) Named("StartLevelRaceMode_" + Str(lvl) + "_day" + Str(day));
}

void CirroEvents::HightLevelRaceMode(int lvl, int day) {
  if (day <= 1) Named("HightLevelRaceMode_Level" + Str(lvl) + "_Day" + Str(day));
}

void CirroEvents::ClickQuickNext() {
  Named("Click_QuickNext");
}

void CirroEvents::CompletedDerbyMode() {
  Named("CompletedDerbyMode");
}

// Launch 1 maps to index 0 and launch 5 to index 4. The test on launches is what keeps the index
// inside the table, so a sixth entry needs the bound raised with it.
void CirroEvents::TotalSession(int launches) {
  constexpr ML_EVENT_TYPE kSessions[] = {
      ML_EVENT_TYPE::fs_total_session_1, ML_EVENT_TYPE::fs_total_session_2,
      ML_EVENT_TYPE::fs_total_session_3, ML_EVENT_TYPE::fs_total_session_4,
      ML_EVENT_TYPE::fs_total_session_5};
  if (launches >= 1 && launches <= 5) Tracker::LogEventML(kSessions[launches - 1]);
}

// Each case returns the result of a void call, which ends the case without a break and prevents
// falling through to the next milestone.
void CirroEvents::ForceAdSuccess(int count, int launches) {
  switch (count) {
    case 3:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_success_3);
    case 4:
      // The first launch gets its own milestone in addition to the general one, so a fourth ad in
      // launch 1 counts in both.
      if (launches == 1) Tracker::LogEventML(ML_EVENT_TYPE::fs5_force_ad_success_4_s1);
      return Tracker::LogEventML(ML_EVENT_TYPE::fs3_force_ad_success_4);
    case 5:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_success_5);
    case 6:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_success_6);
    case 7:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_force_ad_success_7);
    default:
      return;
  }
}

void CirroEvents::RewardAdSuccess(int count) {
  constexpr ML_EVENT_TYPE kRewards[] = {ML_EVENT_TYPE::fs_reward_ad_success_3,
                                        ML_EVENT_TYPE::fs_reward_ad_success_4,
                                        ML_EVENT_TYPE::fs_reward_ad_success_5};
  // The table starts at the third reward: count 3 reads index 0 and count 5 reads index 2.
  if (count >= 3 && count <= 5) Tracker::LogEventML(kRewards[count - 3]);
}

// Nothing here remembers which levels were already reported, so sending each milestone once per
// device depends on the caller.
void CirroEvents::LevelUp(int lvl, bool firstLaunch) {
  switch (lvl) {
    case 2:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_level_up_2);
    case 3:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_level_up_3);
    case 4:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_level_up_4);
    case 5:
      // Level 5 sends one milestone or the other, unlike the fourth forced ad, which may send
      // both.
      return Tracker::LogEventML(firstLaunch ? ML_EVENT_TYPE::fs4_level_up_5_s1
                                             : ML_EVENT_TYPE::fs5_level_up_5);
    case 6:
      return Tracker::LogEventML(ML_EVENT_TYPE::fs_level_up_6);
    default:
      return;
  }
}

}  // namespace tv
