#include "modes/stunt/TutorialHandler.h"

#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A step names its keys, adds the pad's buttons while a pad is plugged in, and goes on when
// one of its keys is pressed.
TEST(TutorialHandlerTest, HintsTheKeysAndThePadAndGoesOnWithThem) {
  test::SceneTestContext ctx;
  GameObject* tutorial = ctx.makeObject("Tutorial");
  auto* text = ctx.makeObject("Text", &tutorial->transform())->AddComponent<Text>();
  auto* hint = ctx.makeObject("Hint", &tutorial->transform())->AddComponent<Text>();
  auto* handler = tutorial->AddComponent<TutorialHandler>();
  handler->textField = text;
  handler->hintField = hint;
  handler->textToShow = {"Steer", "Look"};
  handler->stepKeys = {"Left Right", "Camera"};
  handler->keyHints = {"Keys: arrows", "Key: C"};
  handler->padHints = {"Pad: stick", "Pad: Y"};
  InputState& input = ctx.engine().input();
  ctx.step(1.6);
  ASSERT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(text->text, "Steer");
  EXPECT_EQ(hint->text, "Keys: arrows");
  input.padConnected = true;
  ctx.frames(1);
  EXPECT_EQ(hint->text, "Keys: arrows   Pad: stick");

  // Another step's key does nothing; one of this step's goes on.
  input.Press(Key::Camera);
  ctx.frames(1);
  input.Release(Key::Camera);
  EXPECT_EQ(handler->index, 0);
  input.Press(Key::Right);
  ctx.frames(1);
  input.Release(Key::Right);
  EXPECT_EQ(handler->index, 1);
  EXPECT_EQ(text->text, "Look");
  EXPECT_EQ(hint->text, "Key: C   Pad: Y");
  input.padConnected = false;
  input.Press(Key::Camera);
  ctx.frames(1);
  EXPECT_FALSE(tutorial->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace tv
