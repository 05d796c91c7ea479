#pragma once

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

// The HUD of every level scene: the lives of the stunt and race runs, the coins picked up, the
// coin flights, the cracked screen, the rating popup and the extra-lives offer. It calls back
// into the controller of the mode being played.
class UIGamePlay : public Singleton<UIGamePlay> {
 public:
  Ref<GameObject> effCrack;
  std::vector<Ref<Transform>> posStartEffCoin;
  std::vector<Ref<GameObject>> effcoin;  // each with an EffectCoin
  Ref<Text> TotalCoins;
  Ref<GameObject> coinAnimUI;
  Ref<Transform> posStartAnimCoin, posMidAnimCoin, posEndAnimCoin;
  Ref<Text> textPointsGamePlay;
  Ref<GameObject> popRate;
  std::shared_ptr<Sprite> starOn, starOff;
  std::vector<Ref<Image>> _Star;
  Ref<GameObject> Rate, Rate_success;
  Ref<GameObject> popNotiUnlockCar;
  std::vector<int> carPrices;  // coins, by car number (the garage's prices)
  Ref<Text> text_Lives;
  Ref<GameObject> popLives;  // with a TimeFinished
  Ref<GameObject> popLiveButton;
  Ref<RectTransform> controll_gas, controll_brake, controll_left, controll_right;

  int pointsGamePlay = 0;  // coins picked up in this run
  int pointPlus = 50;      // one pickup
  int currentLives = 0;
  bool showRate = false, nextLevel = false, backMenu = false;

  void Awake() override;
  void Start() override;

  bool CheckLife() const { return currentLives > 0; }
  void MinusLife();
  void LifeLost();
  void ShowPopupLiveButton();
  void HintPopupGetLive();
  void ExtraLifeBTN();
  void ExtraLifeSuccess();
  void LevelFail();
  void EarnCoinGameplay();
  void EffectCoinReward(int number, int point);
  void CallEffCrack();
  void ShowPopRateUs(bool nextlevel, int levelrate, bool backMenuAfter);
  void HintPopRate(bool autoHint);
  void Rate_Star(int index);
  void ShowPopNotiUnlockCar(int levelCar);
  void HintPopNotiUnlockCar();
  void ClickButtonOkOldCar();
  void ShowAdsGamePlay();
  void SetTextLives(int number);

 private:
  Co RateThanks();
  void NoticeCarInReach(int before, int after);
};

}  // namespace tv
