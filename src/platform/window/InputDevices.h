#pragma once

#include <array>
#include <map>

#include <SDL.h>

#include "platform/input/Input.h"

namespace tv {

// Keyboard, gamepads, mouse and touch of a window, turned into the game's keys, axes and
// pointer. Several sources can hold one key (W and the up arrow, a pad's button); the key is
// released when the last lets go.
//
// Keyboard: arrows or WASD drive, Escape = Back, C = Camera, R = Reset, Space = Rocket.
// Gamepad: left stick steers (dead zone 0.15), right trigger throttle, left trigger brake,
// d-pad drives; A = Rocket, B and Start = Back, X = Reset, Y and Back = Camera. Tilt comes from
// a pad's accelerometer when it has one, otherwise from the mouse's horizontal position across
// the window (neutral in the middle tenth).
//
// A playing key, a pad's button or stick, or a press of the mouse's left button or a finger
// tells the input which of them the player is using now; whether a pad is plugged in is kept
// up to date too.
class InputDevices {
 public:
  InputDevices() = default;
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // One SDL event; `width` is the window's width in the same units as mouse positions.
  void Handle(const SDL_Event& event, InputState& input, int width, int height);
  // After the frame's events: keys held by any source, axes from the pads and the mouse.
  void Apply(InputState& input);

  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTiltNeutral = 0.1f;
  // -1..1 steering from a horizontal position 0..1 across the window, with a neutral middle.
  static float MouseTilt(float across);

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  float AxisValue(SDL_GameControllerAxis axis) const;

  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // Keyboard keys down per action: W and Up both hold Gas until both are up.
  std::array<int, static_cast<size_t>(Key::Count)> keyboard_{};
  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  float mouseAcross_ = 0.5f;
};

}  // namespace tv
