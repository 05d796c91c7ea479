/*
 * Collects device events between frames and shows each press or release for one frame. Press,
 * Release and SetPointerHeld set "since" flags; BeginFrame copies them to the down and up flags
 * and clears them. Held states, axes and the pointer's position change at once, without waiting
 * for BeginFrame. The static Input calls read the current Engine's InputState.
 */
#include "platform/input/Input.h"

#include "platform/app/Engine.h"

namespace tv {

void InputState::Press(Key key) {
  pressedSince_[Index(key)] = true;
  held_[Index(key)] = true;
}

void InputState::Release(Key key) {
  releasedSince_[Index(key)] = true;
  held_[Index(key)] = false;
}

void InputState::BeginFrame() {
  // A press and release between two frames still counts as one press in the next frame.
  down_ = pressedSince_;
  up_ = releasedSince_;
  pressedSince_ = {};
  releasedSince_ = {};
  pointer_.down = pointerPressedSince_;
  pointer_.up = pointerReleasedSince_;
  pointerPressedSince_ = pointerReleasedSince_ = false;
  pointer_.wheel = wheelSince_;
  wheelSince_ = 0;
}

void InputState::MovePointer(float x, float y) {
  pointer_.x = x;
  pointer_.y = y;
}

void InputState::SetPointerHeld(bool held) {
  // A repeated report of the same state must not count as a new press or release.
  if (held == pointer_.held) return;
  pointer_.held = held;
  (held ? pointerPressedSince_ : pointerReleasedSince_) = true;
  if (held) source_ = InputSource::Pointer;
}

// Has to run before BeginFrame, which clears the presses, releases and wheel turns gathered here.
PendingInput InputState::Pending() const {
  PendingInput p;
  for (size_t i = 0; i < kCount; ++i) {
    // Bit i is the Key with value i: Gas, value 1, sets 2.
    p.held |= static_cast<uint32_t>(held_[i]) << i;
    p.pressed |= static_cast<uint32_t>(pressedSince_[i]) << i;
    p.released |= static_cast<uint32_t>(releasedSince_[i]) << i;
  }
  p.axes = axes_;
  p.pointerX = pointer_.x;
  p.pointerY = pointer_.y;
  p.pointerHeld = pointer_.held;
  p.pointerPressed = pointerPressedSince_;
  p.pointerReleased = pointerReleasedSince_;
  p.wheel = wheelSince_;
  return p;
}

// The down and up flags stay as they are until the next BeginFrame latches the replaced presses
// and releases; the last source is left alone.
void InputState::Replace(const PendingInput& p) {
  for (size_t i = 0; i < kCount; ++i) {
    held_[i] = (p.held >> i) & 1;
    pressedSince_[i] = (p.pressed >> i) & 1;
    releasedSince_[i] = (p.released >> i) & 1;
  }
  axes_ = p.axes;
  pointer_.x = p.pointerX;
  pointer_.y = p.pointerY;
  pointer_.held = p.pointerHeld;
  pointerPressedSince_ = p.pointerPressed;
  pointerReleasedSince_ = p.pointerReleased;
  wheelSince_ = p.wheel;
}

bool Input::GetKey(Key key) {
  return Engine::Current().input().held(key);
}
bool Input::GetKeyDown(Key key) {
  return Engine::Current().input().down(key);
}
bool Input::GetKeyUp(Key key) {
  return Engine::Current().input().up(key);
}
float Input::GetAxis(Axis axis) {
  return Engine::Current().input().axis(axis);
}
const Pointer& Input::pointer() {
  return Engine::Current().input().pointer();
}
InputSource Input::lastSource() {
  return Engine::Current().input().lastSource();
}
bool Input::padConnected() {
  return Engine::Current().input().padConnected;
}

}  // namespace tv
