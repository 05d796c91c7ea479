#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace tv {

class Material;

// The loading bar's flames: scrolls the UI image's texture sideways by `speed` every frame.
class FireLoading : public Behaviour {
 public:
  std::shared_ptr<Material> materialFire;  // replaced at start by the image's own material
  float speed = 0;                         // texture widths added per frame
  float offset = 0;

  void Start() override;
  void Update() override;
};

}  // namespace tv
