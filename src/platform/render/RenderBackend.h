#pragma once

#include <memory>

namespace tv {

class Camera;
class RenderTexture;

// What draws the scene: the GL renderer of a windowed run. Headless runs have none, so asking
// a camera to render there does nothing.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the scene through `camera` into its target texture (or the window) right now.
  virtual void RenderCamera(Camera& camera) = 0;
  // Draws the faces of the cube map `target` selected by the six low bits of `faceMask`
  // (bit i: face i of +X, -X, +Y, -Y, +Z, -Z), each a 90-degree view from the camera's position.
  virtual void RenderCubemap(Camera& camera, const std::shared_ptr<RenderTexture>& target,
                             int faceMask) = 0;
};

}  // namespace tv
