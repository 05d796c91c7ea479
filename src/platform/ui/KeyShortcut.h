#pragma once

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"

namespace tv {

// A keyboard or gamepad key that clicks the button on its own object (C for the camera button,
// R for the reset button...), so the key does exactly what the button does and only while the
// button could be clicked: nothing while it is hidden or not interactable.
class KeyShortcut : public Behaviour {
 public:
  Key key = Key::Camera;

  void Update() override;
};

}  // namespace tv
