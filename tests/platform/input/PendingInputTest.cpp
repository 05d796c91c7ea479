#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace tv {
namespace {

// What a frame reads after BeginFrame, for comparing two input states.
struct Seen {
  bool gasHeld, gasDown, resetDown, resetUp, pointerDown, pointerUp;
  float steer, x, wheel;
  bool operator==(const Seen&) const = default;
};

Seen Latch(InputState& input) {
  input.BeginFrame();
  return {input.held(Key::Gas),    input.down(Key::Gas), input.down(Key::Reset),
          input.up(Key::Reset),    input.pointer().down, input.pointer().up,
          input.axis(Axis::Steer), input.pointer().x,    input.pointer().wheel};
}

TEST(PendingInputTest, AReplacedStateLatchesTheSameFrameAsTheOriginal) {
  InputState live;
  live.Press(Key::Gas);
  live.Press(Key::Reset);
  live.Release(Key::Reset);  // a tap between two frames still counts
  live.SetAxis(Axis::Steer, -0.4f);
  live.MovePointer(320.5f, 200);
  live.SetPointerHeld(true);
  live.SetPointerHeld(false);
  live.TurnWheel(2);
  PendingInput pending = live.Pending();

  InputState replayed;
  replayed.Press(Key::Brake);  // whatever was there is replaced
  replayed.Replace(pending);
  Seen a = Latch(live), b = Latch(replayed);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b.gasHeld && b.gasDown && b.resetDown && b.resetUp && b.pointerDown && b.pointerUp);
  EXPECT_FALSE(replayed.held(Key::Brake));
  EXPECT_EQ(b.wheel, 2);
}

}  // namespace
}  // namespace tv
