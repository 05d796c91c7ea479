#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

// The seven-day login calendar: one reward per day on which the player claims, coins or a car,
// the coins tripled for a rewarded video.
class UILogin7Day : public Behaviour {
 public:
  static inline const std::string LOGIN7DAY_COUNT = "count_login";
  static inline const std::string LOGIN7DAY_LAST_DAY_PLAY = "last_day_play";
  static inline const std::string LOGIN7DAY_CLAIMED = "login_7_claimed";

  static inline Ref<UILogin7Day> instance;

  std::vector<Ref<GameObject>> listUIReward;  // day d at index d - 1
  Ref<GameObject> btnActiveClaim, btnActiveClaimX2;
  int countLogin = 0;  // the day shown
  bool isReady = false;
  Ref<Transform> posCoin1, posCoin2, posCoin4, posCoin5, posCoin6;

  // The login day number, 0 before the first.
  static int GetCountDayLogin();
  // Whether today's reward is claimed; on the first opening of a new day after a claim it
  // moves the calendar on by one day first.
  static bool CheckClaimedLogin();

  void Awake() override;
  void Start() override;

  // Lays out the calendar: earlier days ticked, today ticked or highlighted, and the claim
  // buttons while today's reward is still open.
  void SetUIStart();
  // Grants today's reward, its coins times `mul` (1, or 3 after the video), once; the popup
  // closes 0.5 s later.
  void ButtonClaim(int mul);
  void ButtonClaimX2Ads();
  void CloseLogin();

 private:
  void CallRate();
  void GiveReward(int mul);
  // Day 1 is the first tile; a day without a tile shows nothing.
  void ShowToday(int day, bool on);
  void ShowClaimed(int day);
};

}  // namespace tv
