/*
 * Shows the missions, pays their coins and keeps count of the rewards still waiting. CallStart
 * rebuilds the rows from GameManager's counters and the stored collected flags, passing each open
 * row to SetUpMission. CollectMission pays one mission and stores its flag, and Close hands the
 * remaining count to the menu. CallStart has to run before the other two for countNotice to be
 * right.
 */
#include "frontend/daily/DailyMission.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "frontend/menu/UIManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

namespace {

// An index outside the list gives T{}: an empty reference, which the callers test for, or 0 for a
// number.
template <class T>
T At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                             : T{};
}

// A missing flag reads as 0, so the mission counts as open.
bool Collected(int number) {
  return KeyValueStore::GetInt(GameManager::CollectMission + std::to_string(number), 0) == 1;
}

// How far a counter is towards its goal, 0..1; a goal of nothing is reached at once.
float Progress(int count, int goal) {
  if (goal <= 0) return 1;
  // The casts avoid integer division: 2 of 5 gives 0.4 rather than 0, and 7 of 5 is held at 1.
  return std::clamp(static_cast<float>(count) / static_cast<float>(goal), 0.0f, 1.0f);
}

}  // namespace

void DailyMission::Awake() {
  instance::FirstWins(instance, *this);
}

void DailyMission::CallStart() {
  // SetUpMission adds one per reached goal, so without this reset reopening the popup would count
  // them twice.
  countNotice = 0;
  for (size_t i = 0; i < txtReaward.size() && i < reward.size(); ++i)
    if (txtReaward[i]) txtReaward[i]->text = std::to_string(reward[i]);
  for (int n = 0; n < static_cast<int>(mission.size()); ++n) {
    Ref<GameObject> row = mission[static_cast<size_t>(n)];
    // Collected rows skip SetUpMission, which also keeps them out of countNotice.
    bool open = !Collected(n);
    if (row) row->SetActive(open);
    if (open) SetUpMission(n);
  }
}

// Picks the counter, goal and widgets for the row first, then fills them by one common path.
// Numbers above 3 are ignored.
void DailyMission::SetUpMission(int number) {
  const GameManager& game = *GameManager::Instance();
  int count = 0, goal = 0;
  Ref<Text> countText;
  Ref<Button> collect;
  Ref<Image> status;
  if (number == 0) {
    count = game.countWatchAds;
    goal = maxCountAds;
    countText = txtCountAds;
    collect = btnCollectAds;
    status = popMissAds;
  } else if (number >= 1 && number <= 3) {
    count = game.countWinGame;
    // With goals 1, 3 and 5 and four wins, rows 1 and 2 are reached, while row 3 shows 4 with its
    // bar at 0.8.
    goal = At(maxCountWin, number - 1);
    countText = At(txtCountWin, number - 1);
    collect = At(btnCollectWin, number - 1);
    status = At(popMissWin, number - 1);
  } else {
    return;
  }
  if (Ref<Image> bar = At(listFillImage, number)) bar->fillAmount = Progress(count, goal);
  bool reached = count >= goal;
  // The shown count stops at the goal, so seven wins still read 5 on row 3.
  if (countText) countText->text = std::to_string(reached ? goal : count);
  if (collect) collect->interactable = reached;
  if (!reached) return;
  if (status) status->sprite = popSuccess;
  ++countNotice;
}

void DailyMission::CollectMission(int number) {
  // A number without a reward entry has no coin amount, so nothing is changed.
  if (number < 0 || number >= static_cast<int>(reward.size())) return;
  int coins = reward[static_cast<size_t>(number)];
  --countNotice;
  if (Ref<GameObject> row = At(mission, number)) row->SetActive(false);
  // Must be the same key and value that Collected reads, or the row would return at the next
  // CallStart.
  KeyValueStore::SetInt(GameManager::CollectMission + std::to_string(number), 1);
  // The coins go straight into the stored total: 500 points and mission 2 make 800.
  KeyValueStore::SetInt(GameManager::TotalPoint,
                        KeyValueStore::GetInt(GameManager::TotalPoint, 0) + coins);
  // The coin effect starts at the reward text, or at the zero vector when there is none.
  Ref<Text> from = At(txtReaward, number);
  UIManager::Instance()->StartEffectDailyMission(from ? from->transform().position() : Vector3{},
                                                 coins);
}

void DailyMission::Close() {
  UIManager::Instance()->SetUpButtonDailyMission(countNotice);
}

namespace {
using D = DailyMission;
[[maybe_unused]] const auto kReflect = Reflect<DailyMission>("DailyMission")
                                           .Instance([] { return DailyMission::instance.get(); })
                                           .Field("popSuccess", &D::popSuccess)
                                           .Field("mission", &D::mission)
                                           .Field("btnCollectAds", &D::btnCollectAds)
                                           .Field("btnCollectWin", &D::btnCollectWin)
                                           .Field("txtCountAds", &D::txtCountAds)
                                           .Field("txtCountWin", &D::txtCountWin)
                                           .Field("txtReaward", &D::txtReaward)
                                           .Field("popMissAds", &D::popMissAds)
                                           .Field("popMissWin", &D::popMissWin)
                                           .Field("maxCountAds", &D::maxCountAds)
                                           .Field("maxCountWin", &D::maxCountWin)
                                           .Field("reward", &D::reward)
                                           .Field("countNotice", &D::countNotice)
                                           .Field("listFillImage", &D::listFillImage)
                                           .Op("CallStart", &D::CallStart)
                                           .Op("CollectMission", &D::CollectMission)
                                           .Op("Close", &D::Close);
}  // namespace

}  // namespace tv
