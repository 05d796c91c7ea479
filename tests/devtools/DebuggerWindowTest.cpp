/*
 * Checks the on-screen log console: its layout, how log lines reach it and open it, how many it
 * keeps, and that it lets go when destroyed. The fixture wakes a console in a test context; the
 * tests then write through Debug::Log, or call HandleLog directly, and read the public text and
 * flags back.
 */
#include "devtools/DebuggerWindow.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Graphics.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

class DebuggerWindowTest : public ::testing::Test {
 protected:
  test::SceneTestContext ctx;
  // Declared after ctx because its initializer uses it. The console is awake before each test body
  // starts.
  DebuggerWindow* console = ctx.makeObject("Console")->AddComponent<DebuggerWindow>();
};

TEST_F(DebuggerWindowTest, WakesAcrossTheLowerHalfOfTheScreen) {
  // The default device screen is 1280 x 720.
  EXPECT_EQ(console->Position, (Rect{5, 360, 1270, 360}));
  // The parts follow from the 1270 x 360 window: the button is a tenth of it each way, 127 x 36,
  // and the scroll view takes the remaining 360 - 36 = 324.
  EXPECT_EQ(console->CloseButton, (Rect{0, 0, 127, 36}));
  EXPECT_EQ(console->ScrollView, (Rect{0, 36, 1270, 324}));
  EXPECT_EQ(console->RectView, (Rect{0, 0, 1270, 324}));
  EXPECT_FALSE(console->ShowWindow);
}

TEST_F(DebuggerWindowTest, EveryLogLineIsKeptAndOpensTheWindow) {
  Debug::Log("first");
  Debug::Log("second");
  EXPECT_EQ(console->Log, "first\nsecond\n");
  EXPECT_TRUE(console->ShowWindow);
  console->OnClickClose();
  EXPECT_EQ(console->Log, "");
  EXPECT_FALSE(console->ShowWindow);
  Debug::Log("third");
  EXPECT_EQ(console->Log, "third\n");
  // Closing resets the line count along with the text, so this is 1 and not 3.
  EXPECT_EQ(console->lines(), 1);
}

TEST_F(DebuggerWindowTest, KeepsOnlyTheNewestLines) {
  for (int i = 0; i < DebuggerWindow::kMaxLines + 10; ++i) Debug::Log("line " + Str(i));
  EXPECT_EQ(console->lines(), DebuggerWindow::kMaxLines);
  EXPECT_TRUE(console->Log.starts_with("line 10\n"));
  EXPECT_TRUE(console->Log.ends_with("line 5009\n"));
  // A message of several lines counts as that many (the game's log escapes line breaks, but a
  // direct caller may hand it several).
  console->HandleLog("a\nb", "", 0);
  EXPECT_EQ(console->lines(), DebuggerWindow::kMaxLines);
  EXPECT_TRUE(console->Log.starts_with("line 12\n"));
}

TEST_F(DebuggerWindowTest, OpenKeyOpensItAndALineWithoutAutoShowDoesNot) {
  console->AutoShow = false;
  Debug::Log("quiet");
  ctx.frames(1);
  EXPECT_FALSE(console->ShowWindow);
  ctx.engine().input().Press(Key::Menu);
  ctx.frames(1);
  EXPECT_TRUE(console->ShowWindow);
}

TEST_F(DebuggerWindowTest, StopsListeningWhenDestroyed) {
  Destroy(&console->gameObject());
  ctx.frames(1);
  Debug::Log("after");  // must not reach the destroyed console
  // The destroyed console must also have taken its window off the graphics list.
  EXPECT_TRUE(ctx.engine().graphics().devWindows().empty());
}

}  // namespace
}  // namespace tv
