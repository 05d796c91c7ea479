#pragma once

namespace tv {

// Draws the 2D canvas over the 3D scene, once per window frame, after every camera and before
// the developer windows. The GL state is the window's framebuffer with depth testing off.
class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  // `width` and `height`: the window's drawable size in pixels.
  virtual void Draw(int width, int height) = 0;
};

}  // namespace tv
