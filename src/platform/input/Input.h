#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/reflect/EnumNames.h"

namespace tv {

// The game's input actions. Keyboard, gamepad, on-screen buttons and scenarios all press these.
// FreeLook (the right mouse button) and ViewFromAbove (U) serve the level designers' free camera;
// Menu (the keyboard's menu key, or F12) opens the developer console where one is placed.
enum class Key {
  Back,
  Gas,
  Brake,
  Left,
  Right,
  Camera,
  Reset,
  Rocket,
  FreeLook,
  ViewFromAbove,
  Menu,
  Count
};

template <>
struct EnumNames<Key> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 11> names{
      "Back",  "Gas",    "Brake",    "Left",          "Right", "Camera",
      "Reset", "Rocket", "FreeLook", "ViewFromAbove", "Menu"};
};

// Analogue inputs: Steer and Tilt -1 (left) .. 1 (right), Throttle and Brake 0..1. Gamepad
// sticks and triggers, the dragged steering wheel and the tilt source write them.
enum class Axis { Steer, Throttle, Brake, Tilt, Count };

// The mouse or a finger on the window, in window pixels from the top left.
struct Pointer {
  float x = 0, y = 0;
  bool held = false;  // button or finger down now
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  float wheel = 0;    // wheel notches turned this frame, positive away from the user
};

// Everything the devices told the game since the last frame: what a recorded run keeps per frame
// and a replay puts back, so that the frame sees exactly the same presses, releases and axes.
struct PendingInput {
  uint32_t held = 0, pressed = 0, released = 0;  // one bit per Key
  std::array<float, static_cast<size_t>(Axis::Count)> axes{};
  float pointerX = 0, pointerY = 0;
  bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
  float wheel = 0;
};

// What the player last drove or pointed with: the on-screen controls are for the pointer only.
enum class InputSource { Pointer, Keyboard, Gamepad };

template <>
struct EnumNames<InputSource> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 3> names{"Pointer", "Keyboard", "Gamepad"};
};

class InputState {
 public:
  void Press(Key key);
  void Release(Key key);
  // Latches this frame's presses and releases; called once at the start of every frame.
  void BeginFrame();
  bool held(Key key) const { return held_[Index(key)]; }
  bool down(Key key) const { return down_[Index(key)]; }
  bool up(Key key) const { return up_[Index(key)]; }

  void SetAxis(Axis axis, float value) { axes_[static_cast<size_t>(axis)] = value; }
  float axis(Axis axis) const { return axes_[static_cast<size_t>(axis)]; }

  void MovePointer(float x, float y);
  void SetPointerHeld(bool held);
  void TurnWheel(float notches) { wheelSince_ += notches; }
  const Pointer& pointer() const { return pointer_; }

  PendingInput Pending() const;
  void Replace(const PendingInput& pending);

  // How the player steers: the on-screen wheel, tilting, or (both off) buttons and keys.
  bool steeringWheel = false;
  bool accelerometer = false;

  // The devices report themselves as they are used; a pointer press counts on its own.
  void NoteSource(InputSource source) { source_ = source; }
  InputSource lastSource() const { return source_; }
  bool padConnected = false;  // a gamepad is plugged in

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  static constexpr size_t kCount = static_cast<size_t>(Key::Count);
  std::array<bool, kCount> held_{}, down_{}, up_{}, pressedSince_{}, releasedSince_{};
  std::array<float, static_cast<size_t>(Axis::Count)> axes_{};
  Pointer pointer_;
  bool pointerPressedSince_ = false, pointerReleasedSince_ = false;
  float wheelSince_ = 0;
  InputSource source_ = InputSource::Pointer;
};

// What behaviours call.
struct Input {
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static float GetAxis(Axis axis);
  static const Pointer& pointer();
  static InputSource lastSource();
  static bool padConnected();
};

}  // namespace tv
