#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/DependencyStatus.h"

namespace tv {

// The sixteen settings the operator tunes without an update (ad switches and pacing, the rating
// level, cross-promotion data). They start from their initial values, then from the store once
// the cloud services are ready, then from the server after this launch's one fetch, which also
// stores them for the next launch. The last copy to wake is the instance; it does not survive
// scene loads by itself, so it sits on an object that does.
class RemoteConfigControl : public Behaviour {
 public:
  static inline Ref<RemoteConfigControl> instance;

  int fullads_enable = 1;  // 0: no interstitials
  int banner_enable = 0;   // > 0: the bottom banner shows
  int startapp_enable = 0;
  int ads_interval = 30;       // seconds between the end of an ad and the next interstitial
  int time_load_startapp = 6;  // seconds; negative means 6
  int more_game_video = 0;     // > 0: the cross-promotion video shows
  int count_more_game_video = 1;
  std::string data_more_game_icon;  // the cross-promotion catalogue
  std::string data_moregame_utm;    // referrer suffix of promotion store links
  int show_character = 0;
  int forceAds_startlevel = 1;
  int forceAds_pause = 1;
  int forceAds_backscene = 1;
  int level_rate = 3;
  int button_rate_menu = 0;
  float taichi_threshold = 0;

  std::function<void()> OnFetchDone;  // after every fetch completion, when set
  bool isDataFetched = false;
  bool isCirroInitialized = false;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

  void Awake() override;
  void Start() override;
  void FetchDataAsync();

 private:
  void OnDependencies(DependencyStatus status);
  void InitializeCirro();
  void OnFetched(bool canceled, bool faulted);
  void ApplyValues();
  void Save();
};

}  // namespace tv
