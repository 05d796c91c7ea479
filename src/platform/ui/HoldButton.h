#pragma once

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"

namespace tv {

// An on-screen pedal or arrow: holds its key down (Key::Gas, Brake, Left, Right...) for as long
// as the pointer is pressed on it, as a keyboard key would.
class HoldButton : public Behaviour, public PointerHandler {
 public:
  Key key = Key::Gas;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};

  bool held() const { return held_; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool) override { Let(); }
  Color tint() const override { return held_ ? pressedColor : Color::white(); }
  void OnDisable() override { Let(); }

 private:
  void Let();
  bool held_ = false;
};

}  // namespace tv
