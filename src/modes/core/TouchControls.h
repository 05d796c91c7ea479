#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

namespace tv {

// On-screen driving controls (pedals, arrows, the wheel) that show only while the pointer
// drives: once the player drives by keyboard or gamepad they fade out and let the pointer pass,
// and the next press of the mouse or a finger brings them back. It fades its own object through
// a CanvasGroup there, which it adds when there is none, so it never fights whoever shows and
// hides the object itself.
class TouchControls : public Behaviour {
 public:
  Ref<CanvasGroup> group;

  bool shown() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace tv
