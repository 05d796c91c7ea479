#pragma once

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/task/Co.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class GameManager;

// The menu scene's UI: the coin counter and the coins that fly into it, the popups, the rating
// popup, the sky, the new-car notice, the daily-mission badge and the big-bonus button.
class UIManager : public Singleton<UIManager> {
 public:
  GameManager* gameManager = nullptr;

  // Rating popup.
  Ref<GameObject> popRate;  // with an AnimationPopup
  std::shared_ptr<Sprite> starOn, starOff;
  std::vector<Ref<Image>> _Star;  // first star first
  Ref<GameObject> Rate, Rate_success;

  Ref<GameObject> popDailyMission, popSetting, popSkybox;

  // Coin flights: from one of four start points (numbered 1 to 4) to the counter.
  Ref<Transform> posStartEffCoin1, posStartEffCoin2, posStartEffCoin3, posStartEffCoin4;
  Ref<Transform> posEndEffCoin;          // pulses when a coin arrives
  std::vector<Ref<GameObject>> effcoin;  // each with an EffectCoin
  Ref<Text> TotalCoins;                  // with an EffectUpScore

  // Sky.
  std::shared_ptr<Material> currentSkybox;
  std::vector<std::shared_ptr<Material>> Skyboxes;  // by sky number
  bool Rotateskybox = false;
  float skyboxRotationSpeed = 1;  // degrees per second of game time

  // New-car notice.
  Ref<GameObject> popNotiUnlockCar, handUnlockCar;
  int levelCarNoticeUnlock = 0;

  Ref<GameObject> popInternet;
  bool activeRate = false;

  // Daily-mission badge and big bonus.
  int maxCountAds = 1;
  std::vector<int> maxCountWin{1, 3, 5};
  std::vector<Ref<GameObject>> mission;  // its length is the number of missions counted
  int countNotice = 0;
  Ref<Text> txtCountDownBigBonus;
  Ref<Animator> animBigBonus;
  Ref<Button> btnBigBonus;
  bool fillBigBonusFull = false;
  Ref<GameObject> noticeDailyMission;
  Ref<Text> txtNoticeDailyMission;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Coin counter; each effect runs after the caller has added the coins.
  void UpdatePoints();
  void StartEffect200Coin(int numberPos);
  void StartEffectCoin(int point);
  void StartEffectDailyMission(Vector3 pos, int point);
  void ScaleIconCoin();
  Co StartEffCoin(int number);
  Co StartEffCoinDailyMission(Vector3 posStart);

  // Popups.
  void ShowPopSetting();
  void ShowPopSkybox();
  void HidePopSkybox();
  void ShowDailyMission();

  // Rating.
  void ShowPopRateUs(bool clickButtonRate);
  void HintPopRate(bool autoHint);
  void Rate_Star(int index);
  Co ShowRateSuccess();

  // New-car notice and the hand pointing at it.
  void ShowPopNotiUnlockCar(int levelCar);
  void HintPopNotiUnlockCar();
  void ShowHandUnlockCar(float time);
  Co HintHandUnlockCar(float time);

  // Navigation.
  void ChangeMode(int mode);
  void PlayDerByModeOnline();
  void ClosePopInternet();

  // Daily-mission badge and big bonus.
  void StartCheckMission();
  void SetUpButtonDailyMission();
  void SetUpButtonDailyMission(int notice);
  void BigBonusFull();
  void WatchAdsBigBonus();

 private:
  void ChooseSky();
  void RotateSkybox();
  void CountUp(int from);
  Transform* StartPoint(int number) const;
  void CheckMission(int number);
  void CheckFillBigBonus();
  void GetBigBonusSuccess();
};

}  // namespace tv
