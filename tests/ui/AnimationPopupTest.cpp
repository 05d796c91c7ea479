#include "ui/AnimationPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A popup object of a scene and the body that scales when it opens and closes.
struct Popup {
  GameObject* object;
  Transform* body;
};

// Every popup of a scene: the ones that close by shrinking (AnimationPopup) and the ones whose
// body pops open through the "Popup" animator.
std::vector<Popup> PopupsOf(World& world) {
  std::vector<Popup> found;
  world.FindInSceneOrder([&](GameObject& object) {
    if (auto* popup = object.GetComponent<AnimationPopup>(); popup && popup->content)
      found.push_back({&object, &popup->content->transform()});
    else if (Transform* body = object.transform().Find("Body");
             body && body->gameObject().GetComponent<Animator>())
      found.push_back({&object, body});
    return false;
  });
  return found;
}

void Close(const Popup& popup) {
  if (popup.object->GetComponent<AnimationPopup>())
    AnimationPopup::Close(popup.object);
  else
    popup.object->SetActive(false);
}

// A popup opened, closed and opened again in one visit shows its body at full size, however it
// is shown the second time, and also when it is reopened while its close is still under way.
TEST(AnimationPopupTest, EveryPopupOfTheMenuAndTheLevelsReopensAtFullSize) {
  test::SceneTestContext ctx;
  ctx.installGame();
  for (const char* scene : {"MainMenu", "Game"}) {
    ctx.loadNow(scene);
    std::vector<Popup> popups = PopupsOf(ctx.engine().world());
    EXPECT_GE(popups.size(), 6u) << scene;
    for (const Popup& popup : popups) {
      std::string where = std::string(scene) + "/" + popup.object->name;
      AnimationPopup::Open(popup.object);
      ctx.step(0.5);
      Close(popup);
      ctx.step(0.5);
      EXPECT_FALSE(popup.object->activeSelf()) << where << " did not close";
      popup.object->SetActive(true);
      ctx.step(0.5);
      EXPECT_TRUE(popup.object->activeSelf()) << where;
      EXPECT_FLOAT_EQ(popup.body->localScale.x, 1) << where << " reopened shrunk";

      Close(popup);
      ctx.step(0.1);
      AnimationPopup::Open(popup.object);
      ctx.step(0.5);
      EXPECT_TRUE(popup.object->activeSelf()) << where << " reopened during its close";
      EXPECT_FLOAT_EQ(popup.body->localScale.x, 1) << where << " reopened during its close";
      popup.object->SetActive(false);
    }
  }
}

}  // namespace
}  // namespace tv
