#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class Sprite;

// The daily-missions popup: watch a video, win 1, 3 and 5 games, each paying its coins once a
// day. Row 0 is the video mission; rows 1 to 3 the wins, whose widgets sit at index row - 1.
class DailyMission : public Behaviour {
 public:
  static inline Ref<DailyMission> instance;

  std::shared_ptr<Sprite> popSuccess;  // the status picture of a reached goal
  std::vector<Ref<GameObject>> mission;
  Ref<Button> btnCollectAds;
  std::vector<Ref<Button>> btnCollectWin;
  Ref<Text> txtCountAds;
  std::vector<Ref<Text>> txtCountWin;
  std::vector<Ref<Text>> txtReaward;  // by mission
  Ref<Image> popMissAds;
  std::vector<Ref<Image>> popMissWin;
  int maxCountAds = 1;                          // videos to watch
  std::vector<int> maxCountWin{1, 3, 5};        // games to win
  std::vector<int> reward{200, 200, 300, 400};  // coins, by mission
  int countNotice = 0;                          // goals reached and not collected
  std::vector<Ref<Image>> listFillImage;        // progress bars, by mission

  void Awake() override;

  // Fills the popup from the day's counters; rows collected today are hidden.
  void CallStart();
  void CollectMission(int number);
  // Leaves the menu's badge showing what is still to collect.
  void Close();

 private:
  void SetUpMission(int number);
};

}  // namespace tv
