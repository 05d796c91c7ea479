/*
 * Checks that adding the overlay to a bare object gives it a full-screen rectangle, a label and a
 * progress bar, and that the bar shows either the progress field or a load it follows.
 */
#include "platform/ui/LoadingOverlay.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

TEST(LoadingOverlayTest, CoversTheScreenAndShowsTheLoadsProgress) {
  SceneTestContext ctx;
  UiScene ui(ctx, 2160, 1080);
  ctx.addScene("Next", 1, [] {});
  GameObject* panel = ctx.makeObject("LoadingPanel", &ui.canvas().transform());
  auto* overlay = panel->AddComponent<LoadingOverlay>();
  ui.canvas().Layout();

  // The window's height sets the scale, 1080 / 720 = 1.5, so the canvas is 2160 / 1.5 = 1440 units
  // wide.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->canvasRect(), (UiRect{0, 0, 1440, 720}));
  EXPECT_EQ(panel->transform().Find("Label")->gameObject().GetComponent<Text>()->text,
            "Loading...");
  Image* bar = overlay->progressBar.get();
  ASSERT_NE(bar, nullptr);
  overlay->progress = 0.25f;
  ctx.frames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);

  DontDestroyOnLoad(&ui.canvas().gameObject());  // a loading screen outlives the scene it hides
  auto load = ctx.engine().scenes().LoadAsync("Next");
  overlay->Follow(load);
  // Within two frames the load is done and the bar has gone from the 0.25 set by hand to 1.
  ctx.frames(2);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
}

}  // namespace
}  // namespace tv
