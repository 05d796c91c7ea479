#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace tv {

class Image;
class Sprite;
class Transform;
struct AsyncOperation;

// A full-screen loading panel: a progress bar that shows `progress` and a spinner that turns
// on real time (scene loads may run at time scale 0). Without a bar and spinner set in the
// scene it builds its own: an opaque dark backdrop (nothing behind shows through), "Loading..."
// and both, the spinner an arc of `spinnerSprite` (a ring picture; a plain square without one).
class LoadingOverlay : public Behaviour {
 public:
  float progress = 0;  // 0..1
  Ref<Image> progressBar;
  Ref<Transform> spinner;
  float spinSpeed = 270;  // degrees per second, clockwise
  std::shared_ptr<Sprite> spinnerSprite;

  // Shows the progress of a scene load from now on.
  void Follow(std::shared_ptr<AsyncOperation> load) { load_ = std::move(load); }

  void Awake() override;
  void Update() override;

 private:
  void Build();
  std::shared_ptr<AsyncOperation> load_;
  float spin_ = 0;
};

}  // namespace tv
