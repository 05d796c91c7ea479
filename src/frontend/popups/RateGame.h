#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/task/Co.h"
#include "platform/ui/Image.h"

namespace tv {

// A five-star rating popup that lives for the whole run once created. Five stars send the
// player to the game's store page; any rating closes the popup a second later.
class RateGame : public Behaviour {
 public:
  static inline Ref<RateGame> instance;

  std::vector<Ref<Image>> star;  // first star first
  std::shared_ptr<Sprite> starGold, starFail;
  Ref<GameObject> main;  // the popup

  void Awake() override;
  void Start() override;

  // A tap on star `index` (1 to 5).
  void ButtonStar(int index);
  void OpenPopUp(bool check);
  // Runs on real time, so a paused game does not hold it.
  Co OpenRateGame(int index);

 private:
  void Light(int count);
};

}  // namespace tv
