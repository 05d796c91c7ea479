#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// Shows the steering widgets of the stored scheme ("Controls": 0 arrows, 1 wheel, 2 tilt, which
// needs neither) each time the in-play controls come back, so a scheme chosen in the pause panel
// shows on resume.
class ControlScheme : public Behaviour {
 public:
  Ref<GameObject> arrows;  // left and right buttons
  Ref<GameObject> wheel;   // the steering wheel

  void OnEnable() override;
};

}  // namespace tv
