#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace tv {

// The game's shared names and small helpers. These are the thin analytics wrappers: none of
// them waits for the cloud services to be ready; callers that must wait check
// GameManager::cirroIsReady.
struct Constant {
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  // Interstitial placement names. They only label analytics: the ad network is always asked for
  // its default interstitial.
  static inline const std::string InterAd_Start_App = "Ads_Start_App";
  static inline const std::string InterAd_BackScene_Start = "Ads_BackScene_Start";
  static inline const std::string InterAd_BackScene_Menu = "Ads_BackScene_Menu";
  static inline const std::string InterAd_Gameplay = "Ads_Gameplay";
  // The derby and online-derby controllers share these two.
  static inline const std::string InterAd_Pause_Derby = "Ads_Pause_Mode_DerbyOnline";
  static inline const std::string InterAd_Pause_Stunt = "Ads_Pause_Mode_Stunt";
  static inline const std::string InterAd_Pause_Race = "Ads_Pause_Mode_Race";
  static inline const std::string InterAd_Endgame_Derby = "Ads_Endgame_Mode_DerbyOnline";
  static inline const std::string InterAd_Endgame_Stunt = "Ads_Endgame_Mode_Stunt";
  static inline const std::string InterAd_Endgame_Race = "Ads_Endgame_Mode_Race";
  static inline const std::string InterAd_GameOver_Stunt = "Ads_GameOver_Mode_Stunt";
  static inline const std::string InterAd_GameOver_Derby = "Ads_GameOver_Mode_Derby";
  static inline const std::string InterAd_GameOver_Race = "Ads_GameOver_Mode_Race";
  static inline const std::string InterAd_Start_Stunt = "Ads_Start_Mode_Stunt";
  static inline const std::string InterAd_Start_Race = "Ads_Start_Mode_Race";
  static inline const std::string InterAd_Start_Derby = "Ads_Start_Mode_Derby";
  static inline const std::string InterAd_Quit = "Ads_Quit";
  static inline const std::string InterAd_Focus = "Ads_Focus";  // returning to the app

  // Store keys of the ad manager's lifetime counters.
  static inline const std::string CPA_COUNT_SESSION = "CPA_COUNT_SESSION";  // launches of 10 s+
  static inline const std::string CPA_COUNT_FULLADS = "CPA_COUNT_FULLADS";  // interstitials closed
  static inline const std::string CPA_COUNT_REWARD = "CPA_COUNT_REWARD";    // rewards granted
  static inline const std::string Total_Revenue = "Total_Revenue";          // float, USD

  // Whether another app is installed on the device (Device::IsAppInstalled).
  static bool CheckInstallPackage(const std::string& packageName);
  // The store page of an app, from the settings file's store link template.
  static std::string StoreLink(const std::string& packageName);

  static void LogCirroEvent(const std::string& eventName);
  // Text parameters, in the order given.
  static void LogCirroEvent(const std::string& eventName, const Pairs& pairs);
  static void LogCirroEvent(const std::string& eventName,
                            const std::vector<AnalyticsService::Param>& params);
  static void SendUserProperty(const std::string& name, const std::string& property);
  static AnalyticsService::Param MakeParam(const std::string& name, const std::string& value);
  static AnalyticsService::Param MakeParam(const std::string& name, long long value);
  static AnalyticsService::Param MakeParam(const std::string& name, double value);
};

}  // namespace tv
