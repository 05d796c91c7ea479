// The level-grid operations of the menu controller: building the stunt and race grids,
// scrolling them to the player's progress, and the buttons placed in the scene.
#include <string>

#include "core/GameManager.h"
#include "frontend/menu/MainMenuManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
constexpr int kFirstScrolledLevel = 4;
constexpr float kScreenCentre = 640;  // reference-canvas units from the grid's left edge
}  // namespace

void MainMenuManager::CreateLevel() {
  BuildGrid(levelStuntsMold, levelStuntsParent, countLevelStunts, ListLevelStunts);
  BuildGrid(levelRaceMold, levelRaceParent, countLevelRace, ListLevelRace);
  SetupPositionScrollLevelStunt();
  SetupPositionScrollLevelRace();
}

void MainMenuManager::BuildGrid(const std::shared_ptr<Prefab>& mold, const Ref<Transform>& parent,
                                int count, std::vector<Ref<LevelMold>>& list) {
  if (!mold || !parent) return;
  for (int level = 1; level <= count; ++level) {
    GameObject* button = Instantiate(*mold, parent->position(), parent->rotation(), parent.get());
    button->name = "Level" + std::to_string(level);
    auto* cell = button->GetComponent<LevelMold>();
    if (!cell) continue;
    cell->CallStart(level);
    list.emplace_back(cell);
  }
}

void MainMenuManager::SetupPositionScrollLevelStunt() {
  ScrollTo(levelStuntsParent, GameManager::HighLevelStunt);
}

void MainMenuManager::SetupPositionScrollLevelRace() {
  ScrollTo(levelRaceParent, GameManager::HighLevelRace);
}

// Puts the centre of the highest open level's cell at the middle of the screen.
void MainMenuManager::ScrollTo(const Ref<Transform>& parent, const std::string& key) {
  int h = KeyValueStore::GetInt(key, 1);
  if (h < kFirstScrolledLevel || !parent) return;
  auto* grid = parent->gameObject().GetComponent<GridLayoutGroup>();
  if (!grid) return;
  float c = grid->cellSize.x, s = grid->spacing.x, p = grid->paddingLeft;
  float x =
      -(s * static_cast<float>(h - 1) + (static_cast<float>(h) - 0.5f) * c + p - kScreenCentre);
  // UI is placed by its anchored position, which is the local position for a grid anchored at
  // its parent's pivot.
  if (auto* rect = parent->gameObject().GetComponent<RectTransform>())
    rect->SetAnchoredPosition({x, 0, 0});
  else
    parent->localPosition = {x, 0, 0};
}

void MainMenuManager::UnlockNextLevel(ModeLevel mode, int level) {
  std::vector<Ref<LevelMold>>* list = mode == ModeLevel::StuntMode  ? &ListLevelStunts
                                      : mode == ModeLevel::RaceMode ? &ListLevelRace
                                                                    : nullptr;
  if (!list || level < 0 || level >= static_cast<int>(list->size())) return;
  if (LevelMold* cell = (*list)[static_cast<size_t>(level)].get()) cell->SetUp();
}

void MainMenuManager::CheckLockLevels() {
  CheckLockFamily(GameManager::HighLevelStunt, LevelBTNs, Locks);
  CheckLockFamily(GameManager::HighLevelRace, RaceLevelBTNs, RaceLocks);
  CheckLockFamily(GameManager::HighLevelDerby, DerbyLevelBTNs, DerbyLocks);
}

void MainMenuManager::CheckLockFamily(const std::string& key,
                                      const std::vector<Ref<Button>>& buttons,
                                      const std::vector<Ref<GameObject>>& locks) {
  for (int i = 2; i <= KeyValueStore::GetInt(key, 1); ++i) {
    auto at = static_cast<size_t>(i);
    Button* button = at < buttons.size() ? buttons[at].get() : nullptr;
    if (button) button->interactable = true;
    if (at < locks.size() && locks[at]) locks[at]->SetActive(false);
    if (button && i == KeyValueStore::GetInt(key, 1))
      if (auto* image = button->gameObject().GetComponent<Image>()) image->sprite = currentLevel;
  }
}

void MainMenuManager::Setvalues(int LevelNo) {
  KeyValueStore::SetInt(GameManager::CurrentLevel, LevelNo);
}

}  // namespace tv
