#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Mode.h"
#include "core/Singleton.h"
#include "platform/device/SystemLanguage.h"

namespace tv {

class Sprite;

// The one game-state object that lives for the whole run: the day-bound counters of the daily
// missions, the big-bonus countdown, the player's country, opponent names, the chosen mode and
// a few flags the services and scenes leave for each other. It also measures play time.
class GameManager : public Singleton<GameManager> {
 public:
  int countWatchAds = 0;
  int countWinGame = 0;
  int maxTimeBigBonus = 120;  // seconds
  int currentTimeBigBonus = 0;
  Mode currentMode = Mode::Derby;
  StateScene stateScene = StateScene::Menu;
  std::string YourCountry;
  std::vector<std::string> listNameAICar;
  bool loadRemoveConfigSuccess = false;
  bool ignoreRate = false;
  bool ratioControll = false;
  bool cirroIsReady = false;
  int countLogin = 0;
  int startTimePlay = 0;  // game-clock second the current play-time stretch began
  int timePlay = 0;       // last total stored, seconds

  // The menu UI re-checks the daily missions through this when a watched ad is counted; core
  // code cannot reach the menu itself.
  std::function<void()> onCountWatchAdsChanged;

  // Key names of the store.
  static inline const std::string TotalPoint = "TotalPoints";
  static inline const std::string KeyStar = "KeyStar";
  static inline const std::string KeyEpRateStar = "KeyEpRateStar";
  static inline const std::string HighLevelStunt = "UnlockedLevels";
  static inline const std::string HighLevelRace = "UnlockedRaceLevels";
  static inline const std::string HighLevelDerby = "UnlockedDerbyLevels";
  static inline const std::string CurrentLevel = "CurrentLevel";
  static inline const std::string Day = "LastDay";
  static inline const std::string Year = "LastYear";
  static inline const std::string CountWatchAds = "CountWatchAds";
  static inline const std::string CountWinGame = "CountWinGame";
  static inline const std::string CollectMission = "CollectMission";        // + mission number
  static inline const std::string Skybox = "Skybox";                        // + sky number
  static inline const std::string CountAdsUnlockCar = "CountAdsUnlockCar";  // + car number
  static inline const std::string ModeLocks = "modelocks";
  static inline const std::string TutShow = "tutoshow";
  static inline const std::string FirstOpen = "First_Open";
  static inline const std::string FirstOpen_Win = "First_Open_Win";

  static constexpr int MaxLives = 5;
  static constexpr float TimeWarning = 170.0f;  // seconds

  // System language -> two-letter code. Several codes are not the language's usual country;
  // they are used exactly as listed.
  static const std::map<SystemLanguage, std::string> COUTRY_CODES;
  static std::string ToCountryCode(SystemLanguage language);

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // On a fresh install: sound on and the new player's 500 coins, stored once ("FirstTime"),
  // by whichever scene the first start lands in.
  static void StoreFirstStartDefaults();

  void IncreaseCountWatchAds();
  void IncreaseCountWinGame();
  void ResetTimeBigBonus();
  std::shared_ptr<Sprite> GetYouSprite();
  std::shared_ptr<Sprite> GetRandomSprite();
  std::string GetRandomName();
  void LogEventCirro(const std::string& eventName);
  void SaveTimePlay();

 private:
  void CheckDailyReset();
  void ResetDaily();
  Co CountBigBonus();
  std::shared_ptr<Sprite> FlagOf(const std::string& code);

  CoId bigBonus_ = 0;
};

}  // namespace tv
