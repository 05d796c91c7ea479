#pragma once

#include <array>
#include <cstddef>

namespace tv {

// The game's input actions. Keyboard, gamepad, on-screen buttons and scenarios all press these.
enum class Key { Back, Gas, Brake, Left, Right, Camera, Reset, Rocket, Count };

class InputState {
 public:
  void Press(Key key);
  void Release(Key key);
  // Latches this frame's presses and releases; called once at the start of every frame.
  void BeginFrame();
  bool held(Key key) const { return held_[Index(key)]; }
  bool down(Key key) const { return down_[Index(key)]; }
  bool up(Key key) const { return up_[Index(key)]; }

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  static constexpr size_t kCount = static_cast<size_t>(Key::Count);
  std::array<bool, kCount> held_{}, down_{}, up_{}, pressedSince_{}, releasedSince_{};
};

// What behaviours call.
struct Input {
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
};

}  // namespace tv
