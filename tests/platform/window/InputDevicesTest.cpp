#include "platform/window/InputDevices.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Without a motion sensor the mouse tilts: centred is straight ahead, the window's edges full
// lock, with a neutral band in the middle so a resting hand does not drift.
TEST(InputDevicesTest, MouseTiltHasANeutralMiddleAndFullLockAtTheEdges) {
  struct Case {
    float across, tilt;
  };
  for (Case c : {Case{0.5f, 0}, Case{0.54f, 0}, Case{0.46f, 0}, Case{1, 1}, Case{0, -1},
                 Case{0.775f, 0.5f}, Case{0.225f, -0.5f}, Case{1.5f, 1}, Case{-0.2f, -1}}) {
    EXPECT_NEAR(InputDevices::MouseTilt(c.across), c.tilt, 1e-5f) << "across " << c.across;
  }
}

TEST(InputDevicesTest, KeysHeldBySeveralSourcesReleaseWithTheLast) {
  InputDevices devices;
  InputState input;
  auto key = [&](SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    devices.Handle(e, input, 1280, 720);
    devices.Apply(input);
    input.BeginFrame();
  };
  key(SDLK_w, true);
  EXPECT_TRUE(input.down(Key::Gas));
  key(SDLK_UP, true);
  key(SDLK_w, false);
  EXPECT_TRUE(input.held(Key::Gas)) << "the arrow still holds it";
  key(SDLK_UP, false);
  EXPECT_FALSE(input.held(Key::Gas));
  EXPECT_TRUE(input.up(Key::Gas));
  key(SDLK_ESCAPE, true);
  EXPECT_TRUE(input.down(Key::Back));
  key(SDLK_SPACE, true);
  EXPECT_TRUE(input.held(Key::Rocket));
}

}  // namespace
}  // namespace tv
