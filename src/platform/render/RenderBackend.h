#pragma once

namespace tv {

class Camera;

// What draws the scene: the GL renderer of a windowed run. Headless runs have none, so asking
// a camera to render there does nothing.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the scene through `camera` into its target texture (or the window) right now.
  virtual void RenderCamera(Camera& camera) = 0;
};

}  // namespace tv
