/*
 * Sets up a canvas and turns canvas positions into pointer input. Each press, release and drag
 * step runs one frame, so the engine sees them as separate states.
 */
#include "support/UiScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tv::test {

UiScene::UiScene(SceneTestContext& ctx, int widthPx, int heightPx) : ctx_(ctx) {
  // The canvas does not exist yet, so this just sets the screen size it will start with.
  Resize(widthPx, heightPx);
  GameObject* root = ctx.makeObject("Canvas");
  canvas_ = root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>();
}

void UiScene::Resize(int widthPx, int heightPx) {
  ctx_.engine().device().screenWidth = widthPx;
  ctx_.engine().device().screenHeight = heightPx;
  if (canvas_) canvas_->Layout();
}

RectTransform& UiScene::Element(const std::string& name, Vector3 anchor, Vector3 position,
                                Vector3 size, Transform* parent) {
  GameObject* o = ctx_.makeObject(name, parent ? parent : &canvas_->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  // Lays out again once the fields are set, so the returned element is already in place.
  canvas_->Layout();
  return *rt;
}

void UiScene::PointerAt(Vector3 p) {
  canvas_->Layout();
  float s = canvas_->scale();
  auto h = static_cast<float>(ctx_.engine().device().screenHeight);
  // Scales to pixels and flips y: at scale 2 on a 720 pixel high screen, (100, 50) becomes (200,
  // 620).
  ctx_.engine().input().MovePointer(p.x * s, h - p.y * s);
}

void UiScene::Down(Vector3 p) {
  PointerAt(p);
  ctx_.engine().input().SetPointerHeld(true);
  ctx_.frames(1);
}

void UiScene::Up() {
  ctx_.engine().input().SetPointerHeld(false);
  ctx_.frames(1);
}

void UiScene::Click(Vector3 p) {
  Down(p);
  Up();
}

void UiScene::Drag(Vector3 from, Vector3 to, int steps) {
  Down(from);
  for (int i = 1; i <= steps; ++i) {
    // Starts at i = 1 because Down() has already used `from`; with 4 steps the fractions are 0.25,
    // 0.5, 0.75 and 1.
    PointerAt(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    ctx_.frames(1);
  }
  Up();
}

}  // namespace tv::test
