#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace tv {

class Material;

// Forces one sky on its scene when it starts, to look at a sky without unlocking it.
class MenuTest : public Behaviour {
 public:
  std::shared_ptr<Material> Skyboxes;
  std::shared_ptr<Material> currentSkybox;

  void Start() override;
};

}  // namespace tv
