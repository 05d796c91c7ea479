#pragma once

#include <memory>

#include "platform/ui/UiDrawList.h"

namespace tv {

class World;

// Draws every canvas over whatever the window shows, with OpenGL 3.3 core. Create, draw and
// destroy it with the window's GL context current; call Draw after the 3D scene, each frame.
// GL objects are made on the first Draw. The UI's picture is kept from frame to frame and drawn
// again only where it changed: on a software rasteriser, text outlines and panels drawn anew
// each frame cost about as much as the whole 3D view at its lowest level.
class CanvasRenderer {
 public:
  CanvasRenderer();
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // `widthPx` x `heightPx` is the window's drawable size. Leaves blending on, depth test, face
  // culling and scissoring off.
  void Draw(World& world, int widthPx, int heightPx);

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  UiDrawList list_;
  UiDrawList shown_;  // what the previous frame drew
};

}  // namespace tv
