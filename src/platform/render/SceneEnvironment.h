#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/RenderSettings.h"

namespace tv {

// A scene's sky, fog and ambient light as scene data: applied to RenderSettings when the scene
// wakes. Controllers that pick a sky at their own start override it afterwards.
class SceneEnvironment : public Behaviour {
 public:
  std::shared_ptr<Material> skybox;
  bool fog = true;
  bool fogFromSky = true;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogStartDistance = 40;
  float fogEndDistance = 300;
  Color ambientLight{0.42f, 0.45f, 0.5f, 1};

  // Makes these the scene's settings (done when the scene wakes).
  void Apply();
  void Awake() override { Apply(); }
};

}  // namespace tv
