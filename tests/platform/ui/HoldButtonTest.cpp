/*
 * Checks that an on-screen button holds its key in the input state from the press until release or
 * hiding, wherever the pointer goes in between.
 */
#include "platform/ui/HoldButton.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

TEST(HoldButtonTest, HoldsItsKeyWhilePressedEvenWhenTheFingerSlidesOff) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  RectTransform& gas = ui.Element("Gas", {1, 0, 0}, {-120, 150, 0}, {150, 200, 0});
  auto* pedal = gas.gameObject().AddComponent<HoldButton>();
  InputState& input = ctx.engine().input();

  // The button's centre: 1280 - 120 = 1160 across, 150 up.
  ui.Down({1160, 150, 0});
  EXPECT_TRUE(input.held(Key::Gas));
  ctx.frames(1);
  EXPECT_TRUE(input.down(Key::Gas));
  // Outside the button, which spans x 1085 to 1235 and y 50 to 250.
  ui.PointerAt({900, 400, 0});
  ctx.frames(5);
  EXPECT_TRUE(input.held(Key::Gas));
  ui.Up();
  EXPECT_FALSE(input.held(Key::Gas));
  EXPECT_FALSE(pedal->held());

  // Hidden mid-press, it lets go.
  ui.Down({1160, 150, 0});
  gas.gameObject().SetActive(false);
  EXPECT_FALSE(input.held(Key::Gas));
}

}  // namespace
}  // namespace tv
