#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandler.h"

namespace tv {

// The on-screen steering wheel: turned by dragging round its centre, it writes Axis::Steer
// (-1 full left .. 1 full right, at maxAngle) and shows its turn; let go, it springs back to
// the centre.
class SteeringWheel : public Behaviour, public PointerHandler {
 public:
  float maxAngle = 180;     // degrees of turn for full lock
  float returnSpeed = 540;  // degrees per second back to the centre once released, real time

  float angle() const { return angle_; }  // degrees, positive clockwise (steering right)
  bool held() const { return held_; }

  bool takesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&, bool) override { held_ = false; }
  void Update() override;
  void OnDisable() override;

 private:
  float PointerAngle(const PointerEvent& event) const;
  void Show();

  float angle_ = 0;
  float grabAngle_ = 0;  // pointer's angle round the centre when last seen
  bool held_ = false;
  bool writing_ = false;
};

}  // namespace tv
