/*
 * Collects SDL input events and polls the pads to feed one InputState. Handle counts keyboard
 * keys, opens and closes pads, and passes pointer and right-button changes on directly. Apply then
 * merges the keyboard counts with the pad buttons, sends a press or release only where the merged
 * state changed, and sets the axes. Handle must therefore see a frame's events before Apply runs.
 */
#include "platform/window/InputDevices.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tv {

namespace {
std::optional<Key> KeyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_UP:
    case SDLK_w:
      return Key::Gas;
    case SDLK_DOWN:
    case SDLK_s:
      return Key::Brake;
    case SDLK_LEFT:
    case SDLK_a:
      return Key::Left;
    case SDLK_RIGHT:
    case SDLK_d:
      return Key::Right;
    case SDLK_ESCAPE:
      return Key::Back;
    case SDLK_c:
      return Key::Camera;
    case SDLK_r:
      return Key::Reset;
    case SDLK_SPACE:
      return Key::Rocket;
    case SDLK_u:
      return Key::ViewFromAbove;
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_F12:
      return Key::Menu;
    default:
      return std::nullopt;
  }
}

std::optional<Key> KeyFor(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Rocket;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Back;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::Reset;
    case SDL_CONTROLLER_BUTTON_Y:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Camera;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Gas;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Brake;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    default:
      return std::nullopt;
  }
}
// Keys that play (drive, fire, look, reset), as against the back key and the designers' view.
bool Plays(Key key) {
  return key != Key::Back && key != Key::ViewFromAbove && key != Key::FreeLook;
}
}  // namespace

InputDevices::~InputDevices() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Maps 0..1 to -1..1, cuts out the neutral middle and stretches the rest so that steering starts
// from 0 at its edge. For example 0.75 gives centred 0.5, then (0.5 - 0.1) / 0.9 = 0.44; anything
// from 0.45 to 0.55 gives 0.
float InputDevices::MouseTilt(float across) {
  float centred = std::clamp(across, 0.0f, 1.0f) * 2 - 1;
  float magnitude = std::abs(centred);
  if (magnitude <= kTiltNeutral) return 0;
  return std::copysign((magnitude - kTiltNeutral) / (1 - kTiltNeutral), centred);
}

void InputDevices::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
    SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
  // Keyed by instance id because SDL's removal event carries that id, while the added event
  // carries a device index.
  pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void InputDevices::Close(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
}

void InputDevices::Handle(const SDL_Event& e, InputState& input, int width, int height) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat sends more downs but a single up, which would leave the count above zero after
      // the key is let go.
      if (e.key.repeat) break;
      auto key = KeyFor(e.key.keysym.sym);
      if (!key) break;
      int& n = keyboard_[static_cast<size_t>(*key)];
      // The floor at 0 covers a release whose press was never counted; at -1 the next press would
      // only reach 0 and be lost.
      n = std::max(0, n + (e.type == SDL_KEYDOWN ? 1 : -1));
      if (e.type == SDL_KEYDOWN && Plays(*key)) input.NoteSource(InputSource::Keyboard);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      input.padConnected = !pads_.empty();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      input.padConnected = !pads_.empty();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      input.NoteSource(InputSource::Gamepad);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // A resting stick that drifts inside the dead zone must not make the gamepad the current
      // source.
      if (std::abs(static_cast<float>(e.caxis.value) / 32767.0f) > kStickDeadZone)
        input.NoteSource(InputSource::Gamepad);
      break;
    case SDL_MOUSEMOTION:
      // SDL can also report touches as mouse events; the finger cases below handle those, so they
      // are dropped here to avoid counting them twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.MovePointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (width > 0) mouseAcross_ = static_cast<float>(e.motion.x) / static_cast<float>(width);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // FreeLook bypasses the merge in Apply: no keyboard key or pad button maps to it, so its
      // held_ entry stays false and Apply never releases it.
      if (e.button.button == SDL_BUTTON_RIGHT) {
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.Press(Key::FreeLook);
        else
          input.Release(Key::FreeLook);
        break;
      }
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // Moved first, so that the press or release happens at the button event's own position.
      input.MovePointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      input.SetPointerHeld(e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL gives finger positions as 0..1 of the window, so they are scaled to the units of the
      // mouse.
      input.MovePointer(e.tfinger.x * static_cast<float>(width),
                        e.tfinger.y * static_cast<float>(height));
      if (e.type != SDL_FINGERMOTION) input.SetPointerHeld(e.type == SDL_FINGERDOWN);
      break;
    default:
      break;
  }
}

// With several pads the one pushed furthest wins, whatever its sign. The clamp is for the raw
// minimum -32768, which lands just below -1.
float InputDevices::AxisValue(SDL_GameControllerAxis axis) const {
  float strongest = 0;
  for (auto& [id, pad] : pads_) {
    float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) > std::abs(strongest)) strongest = std::clamp(v, -1.0f, 1.0f);
  }
  return strongest;
}

void InputDevices::Apply(InputState& input) {
  for (size_t k = 0; k < held_.size(); ++k) {
    bool now = keyboard_[k] > 0;
    for (auto& [id, pad] : pads_)
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        auto button = static_cast<SDL_GameControllerButton>(b);
        auto key = KeyFor(button);
        if (key && static_cast<size_t>(*key) == k && SDL_GameControllerGetButton(pad, button))
          now = true;
      }
    // Comparing with the last merged state gives one press however many sources hold the key, and
    // one release once none does.
    if (now != held_[k]) {
      Key key = static_cast<Key>(k);
      if (now)
        input.Press(key);
      else
        input.Release(key);
      held_[k] = now;
    }
  }
  if (pads_.empty()) {
    input.SetAxis(Axis::Tilt, MouseTilt(mouseAcross_));
    return;
  }
  float steer = AxisValue(SDL_CONTROLLER_AXIS_LEFTX);
  // Rescaled so that steering grows from 0 at the edge of the dead zone instead of jumping to
  // 0.15: a stick at 0.575 gives 0.425 / 0.85 = 0.5.
  if (std::abs(steer) < kStickDeadZone)
    steer = 0;
  else
    steer = std::copysign((std::abs(steer) - kStickDeadZone) / (1 - kStickDeadZone), steer);
  input.SetAxis(Axis::Steer, steer);
  input.SetAxis(Axis::Throttle, std::max(0.0f, AxisValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
  input.SetAxis(Axis::Brake, std::max(0.0f, AxisValue(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
  std::optional<float> tilt;
  for (auto& [id, pad] : pads_) {
    float accel[3] = {};
    // The first pad that delivers a reading decides the tilt; if none does, the mouse position is
    // used.
    if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerGetSensorData(pad, SDL_SENSOR_ACCEL, accel, 3) == 0) {
      // Rolling the pad by about 35 degrees gives full steering.
      tilt = std::clamp(accel[0] / (SDL_STANDARD_GRAVITY * 0.57f), -1.0f, 1.0f);
      break;
    }
  }
  input.SetAxis(Axis::Tilt, tilt ? *tilt : MouseTilt(mouseAcross_));
}

}  // namespace tv
