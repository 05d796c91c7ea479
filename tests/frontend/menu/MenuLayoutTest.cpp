#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// An object of the menu's canvas by its path below the canvas.
GameObject* OnCanvas(const std::string& path) {
  GameObject* canvas = GameObject::Find("Canvas");
  Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

UiRect RectOf(const std::string& path) {
  if (GameObject* canvas = GameObject::Find("Canvas"))
    if (auto* layout = canvas->GetComponent<Canvas>()) layout->Layout(1280, 720);
  GameObject* object = OnCanvas(path);
  EXPECT_NE(object, nullptr) << path;
  auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->canvasRect() : UiRect{};
}

bool Overlap(const UiRect& a, const UiRect& b) {
  UiRect both = a.Intersect(b);
  return both.width > 0 && both.height > 0;
}

// The mode cards and the level strip leave the daily, missions and bonus buttons down the left
// edge uncovered, so those stay in reach on every screen of the menu.
TEST(MenuLayoutTest, TheModeCardsAndTheLevelStripLeaveTheSideButtonsClear) {
  test::SceneTestContext ctx;
  ctx.installGame();
  KeyValueStore::SetInt("firsttimepolicy", 1);
  ctx.loadNow("MainMenu");
  ctx.frames(2);
  std::vector<UiRect> side = {RectOf("Login7DayButton"), RectOf("DailyMissionButton"),
                              RectOf("BigBonusButton")};
  for (const char* screen : {"ModeSelection", "StuntLevels", "RaceLevels"}) {
    OnCanvas(screen)->SetActive(true);
    ctx.frames(2);
    std::vector<std::string> covers;
    if (std::string(screen) == "ModeSelection")
      for (const char* card : {"Stunts", "Racing", "Derby", "Online"})
        covers.push_back(std::string(screen) + "/" + card);
    else
      covers.push_back(std::string(screen) + "/Levels");
    for (const std::string& path : covers)
      for (const UiRect& button : side) EXPECT_FALSE(Overlap(RectOf(path), button)) << path;
    OnCanvas(screen)->SetActive(false);
  }
}

}  // namespace
}  // namespace tv
