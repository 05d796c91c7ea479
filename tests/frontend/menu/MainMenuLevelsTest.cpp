#include <gtest/gtest.h>

#include "frontend/menu/MainMenuManager.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Level buttons placed in the scene open up to the family's progress: from button 2 on, the
// highest open one gets the current-level picture; buttons 0 and 1 and the locked ones keep
// what the scene gave them.
TEST(MainMenuLevelsTest, SceneButtonsOpenUpToTheProgress) {
  test::SceneTestContext ctx;
  auto* menu = ctx.makeObject("Menu")->AddComponent<MainMenuManager>();
  auto current = std::make_shared<Sprite>("Current", "current.png");
  menu->currentLevel = current;
  for (int i = 0; i < 5; ++i) {
    GameObject* button = ctx.makeObject("Level" + std::to_string(i));
    button->AddComponent<Image>();
    auto* control = button->AddComponent<Button>();
    control->interactable = false;
    menu->RaceLevelBTNs.emplace_back(control);
    menu->RaceLocks.emplace_back(ctx.makeObject("Lock" + std::to_string(i)));
  }
  KeyValueStore::SetInt("UnlockedRaceLevels", 3);
  menu->CheckLockLevels();

  auto open = [&](int i) { return menu->RaceLevelBTNs[static_cast<size_t>(i)]->interactable; };
  auto locked = [&](int i) { return menu->RaceLocks[static_cast<size_t>(i)]->activeSelf(); };
  auto picture = [&](int i) {
    return menu->RaceLevelBTNs[static_cast<size_t>(i)]->gameObject().GetComponent<Image>()->sprite;
  };
  EXPECT_FALSE(open(0));
  EXPECT_FALSE(open(1));
  EXPECT_TRUE(locked(1));
  EXPECT_TRUE(open(2));
  EXPECT_FALSE(locked(2));
  EXPECT_TRUE(open(3));
  EXPECT_FALSE(locked(3));
  EXPECT_EQ(picture(3), current);
  EXPECT_NE(picture(2), current);
  EXPECT_FALSE(open(4));
  EXPECT_TRUE(locked(4));
}

}  // namespace
}  // namespace tv
