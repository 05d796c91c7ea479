#pragma once

#include <string>

#include "platform/math/Vector3.h"
#include "support/SceneTestContext.h"

namespace tv {
class Canvas;
class RectTransform;
class Transform;
}  // namespace tv

namespace tv::test {

// A canvas on a window of the device's screen size, with helpers to add elements and to work
// the pointer as a player would. Pointer positions are canvas units (y up).
class UiScene {
 public:
  explicit UiScene(SceneTestContext& ctx, int widthPx = 1280, int heightPx = 720);

  Canvas& canvas() { return *canvas_; }
  // An element anchored at `anchor` of its parent (the canvas when null).
  RectTransform& Element(const std::string& name, Vector3 anchor, Vector3 position, Vector3 size,
                         Transform* parent = nullptr);
  void Resize(int widthPx, int heightPx);

  void PointerAt(Vector3 canvasPoint);
  // Down and up at one point, a frame each.
  void Click(Vector3 canvasPoint);
  // Down at `from`, moved to `to` over `steps` frames, up there.
  void Drag(Vector3 from, Vector3 to, int steps);
  void Down(Vector3 canvasPoint);
  void Up();

 private:
  SceneTestContext& ctx_;
  Canvas* canvas_ = nullptr;
};

}  // namespace tv::test
