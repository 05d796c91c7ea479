#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace tv {

class Camera;
class RenderTexture;

// A live reflection cube map around the object (the showroom car's paint): drawn from the
// object's position when it starts, then every frame after the per-frame updates, all six
// faces or, with oneFacePerFrame, face (frame count mod 6); at a quality level without live
// cube maps the picture taken at the start stands. It goes to "_Cube" of the object's
// reflective material, looked up every frame on the object or below it (the showroom swaps
// cars and paints). The hidden cube camera and the texture go when it is disabled.
class RealtimeCubemap : public Behaviour {
 public:
  static constexpr int kAllFaces = 63;
  int cubemapSize = 128;  // pixels a face edge
  bool oneFacePerFrame = false;
  int render = -1;  // layers drawn into the cube map
  Ref<Camera> cam;
  std::shared_ptr<RenderTexture> rtex;
  int lastFaceMask = 0;  // the faces the latest refresh drew

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  // Draws the faces selected by the six low bits of faceMask (63: all).
  void UpdateCubemap(int faceMask);

 private:
  void AttachTexture();
};

}  // namespace tv
