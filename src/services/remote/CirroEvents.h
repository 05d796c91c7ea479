#pragma once

#include <string>

namespace tv {

// The game's analytics catalogue: one call for each moment an event, parameter set or user
// property is sent. "Gated" calls are dropped until GameManager::cirroIsReady; the others go to
// the analytics service in any case. {pos} is an ad placement name, {lvl} a level number, {d}
// the login day (GameManager::countLogin).
struct CirroEvents {
  // ad_status, gated. `online`: the device reported the network reachable.
  static void ForceAdStatus(const std::string& pos, bool succeeded, bool online);
  static void RewardAdStatus(const std::string& pos, bool succeeded, bool online);
  // level_status with _start / _finish and the level, gated.
  static void LevelStart(int lvl);
  static void LevelFinish(int lvl);
  // User properties, gated.
  static void UnlockLevel(int lvl);
  static void TimePlay(int seconds);

  // Events with fixed parameters.
  static void PaidAdImpression(const std::string& adUnit, const std::string& adNetwork,
                               double revenue);               // ungated
  static void MaxLevelStuntMode(int lvl);                     // gated, integer parameter
  static void MaxLevelRacingMode(int lvl);                    // gated, text parameter
  static void MaxLevelDerbyMode(int lvl);                     // ungated, integer parameter
  static void MoreGameVideo(const std::string& packageName);  // ungated
  static void MoreGameIcon(const std::string& packageName);   // ungated
  static void PushNotification(const std::string& callBack);  // ungated

  // Events without parameters, all gated.
  static void InterstitialNotReady();
  // "..._InternetReady" and "..._InternetReady_Pos_{pos}", or "..._InternetNotReady".
  static void InterstitialNotReadyInternet(const std::string& pos, bool online);
  static void InterstitialAdClick(const std::string& pos);
  static void InterstitialAdClosed(const std::string& pos);
  static void InterstitialAdShowFailed();
  // The `count`th interstitial ever closed (1..10; later ones send nothing), by launch count
  // (1 or 2) and login day (0 or 1).
  static void CpaFullAds(int count, int launches, int day);
  static void RewardedVideoAdNotReady();
  static void RewardedVideoAdNotReadyInternet(const std::string& pos, bool online);
  static void RewardedVideoAdShowFailed();
  static void RewardedVideoAdRewarded(const std::string& pos);
  static void BannerAdLoaded();
  static void BannerAdLoadFailed();
  // Sent only while `day` is at most 1.
  static void StartLevelStuntMode(int day, int lvl);
  static void LevelStuntModeCompleted(int day, int lvl);
  static void HightLevelStuntMode(int lvl, int day);
  static void StartLevelRaceMode(int lvl, int day);
  static void HightLevelRaceMode(int lvl, int day);
  static void ClickQuickNext();
  static void CompletedDerbyMode();

  // Milestones, ungated. Counts outside the milestones send nothing.
  static void TotalSession(int launches);               // 1..5
  static void ForceAdSuccess(int count, int launches);  // 3..7; 4 in launch 1 sends two
  static void RewardAdSuccess(int count);               // 3..5
  static void LevelUp(int lvl, bool firstLaunch);       // 2..6, the first time on this device
};

}  // namespace tv
