#include "modes/core/TouchControls.h"

#include <gtest/gtest.h>

#include "platform/ui/HoldButton.h"
#include "platform/ui/RectTransform.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

// The pedals hide while keys or a pad drive, and a touch brings them back; hidden, they let the
// touch pass instead of pressing the gas.
TEST(TouchControlsTest, PedalsHideOnKeysOrAPadAndShowOnTouch) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  RectTransform& pedals = ui.Element("Pedals", {1, 0, 0}, {-120, 150, 0}, {150, 200, 0});
  auto* controls = pedals.gameObject().AddComponent<TouchControls>();
  RectTransform& gas =
      ui.Element("Gas", {0.5f, 0.5f, 0}, {0, 0, 0}, {150, 200, 0}, &pedals.transform());
  gas.gameObject().AddComponent<HoldButton>();
  InputState& input = ctx.engine().input();
  CanvasGroup& group = *controls->group;
  ctx.frames(1);
  EXPECT_TRUE(controls->shown());
  EXPECT_EQ(group.alpha, 1);

  for (InputSource device : {InputSource::Keyboard, InputSource::Gamepad}) {
    input.NoteSource(device);
    ctx.frames(1);
    EXPECT_FALSE(controls->shown());
    EXPECT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.blocksRaycasts);
    // The first touch only brings them back.
    ui.Down({1160, 150, 0});
    EXPECT_FALSE(input.held(Key::Gas));
    ctx.frames(1);
    EXPECT_TRUE(controls->shown());
    EXPECT_EQ(group.alpha, 1);
    ui.Up();
    ctx.frames(1);
    ui.Down({1160, 150, 0});
    EXPECT_TRUE(input.held(Key::Gas));
    ui.Up();
    ctx.frames(1);
  }
}

}  // namespace
}  // namespace tv
