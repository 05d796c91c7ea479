#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

// The floating health bar over an opponent: it hangs at the car's position minus `distance`,
// faces `lookat` (the car camera), and goes when its car goes. A bar on a screen canvas (a UI
// element) faces the camera by being drawn where that camera sees the point, and hides while
// the point is behind it; any other bar is placed and turned in the world.
class FollowTarget : public Behaviour {
 public:
  Ref<Transform> target, lookat;
  Vector3 distance{0, -2.2f, 0};
  Ref<Image> HealthImage;
  Ref<Text> nameCar;

  void LateUpdate() override;

 private:
  void PlaceOnCanvas(Vector3 point);
};

}  // namespace tv
