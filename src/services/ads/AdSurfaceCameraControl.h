#pragma once

#include "core/Singleton.h"

namespace tv {

class InGameAdService;

// Tells the in-game ad service which camera shows the game.
class AdSurfaceCameraControl : public Singleton<AdSurfaceCameraControl> {
 public:
  Ref<InGameAdService> surfaceService;

  void Start() override;
  void SelectCamera();
};

}  // namespace tv
