#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace tv {

class Image;
class Transform;

// A full-screen loading panel: a progress bar that shows `progress` and a spinner that turns
// on real time (scene loads may run at time scale 0). Without a bar and spinner set in the
// scene it builds its own: a dark backdrop, "Loading..." and both.
class LoadingOverlay : public Behaviour {
 public:
  float progress = 0;  // 0..1
  Ref<Image> progressBar;
  Ref<Transform> spinner;
  float spinSpeed = 270;  // degrees per second, clockwise

  void Awake() override;
  void Update() override;

 private:
  void Build();
  float spin_ = 0;
};

}  // namespace tv
