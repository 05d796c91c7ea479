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

}  // namespace tv
