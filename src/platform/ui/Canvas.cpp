/*
 * Lays out a UI tree, finds what lies under the pointer and sends pointer events to controls.
 * Traverse sets the scale, then Visit walks the hierarchy parents first, handing down transform,
 * clip, opacity and pointer blocking; hit testing is the same walk, keeping the last match. Update
 * uses the topmost hit over all canvases, but each canvas reacts only to a hit of its own. The
 * press and hover it tracks last across updates, until a release, a change of target or OnDisable
 * ends them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Canvas>("Canvas")
                                           .Field("referenceWidth", &Canvas::referenceWidth)
                                           .Field("referenceHeight", &Canvas::referenceHeight)
                                           .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                                           .Field("fitInside", &Canvas::fitInside)
                                           .Field("sortingOrder", &Canvas::sortingOrder)
                                           .Getter("width", &Canvas::width)
                                           .Getter("height", &Canvas::height)
                                           .Getter("scale", &Canvas::scale);

// Canvas units a press may move before it becomes a drag.
constexpr float kDragThreshold = 8;

PointerHandler* Handler(Behaviour* b) {
  return b ? dynamic_cast<PointerHandler*>(b) : nullptr;
}

// Images and texts count only when marked raycastTarget, while an enabled pointer handler counts
// without a mark.
bool CatchesPointer(const GameObject& o) {
  for (auto& b : o.behaviours()) {
    if (b->IsDestroyed() || !b->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(b.get()); image && image->raycastTarget)
      return true;
    if (auto* text = dynamic_cast<const Text*>(b.get()); text && text->raycastTarget) return true;
    if (dynamic_cast<const PointerHandler*>(b.get())) return true;
  }
  return false;
}

// The nearest enabled control on `o` or its parents, stopping at the canvas.
Behaviour* ControlAbove(GameObject& o, bool wantDrag) {
  // The canvas check comes after the behaviours of each object, so a control on the canvas object
  // itself is still found.
  for (Transform* t = &o.transform(); t; t = t->parent()) {
    for (auto& b : t->gameObject().behaviours()) {
      auto* h = Handler(b.get());
      if (h && !b->IsDestroyed() && b->isActiveAndEnabled() && (!wantDrag || h->takesDrag()))
        return b.get();
    }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

struct Hit {
  Canvas* canvas = nullptr;
  GameObject* top = nullptr;
  Behaviour* control = nullptr;
};

// The control a pointer at window pixel (px, py) talks to, over every canvas.
Hit TopAt(World& world, float px, float py, int widthPx, int heightPx) {
  Hit hit;
  for (Canvas* canvas : Canvas::AllInOrder(world)) {
    canvas->Layout(widthPx, heightPx);
    Vector3 at = canvas->ScreenToCanvas(px, py);
    // Canvases come in drawing order, so a later hit replaces an earlier one, even when the later
    // one has no control.
    if (GameObject* o = canvas->HitTest(at.x, at.y)) hit = {canvas, o, ControlAbove(*o, false)};
  }
  return hit;
}
}  // namespace

// For a 1600 x 1200 window and a 1280 x 720 reference the ratios are 1.25 and 1.67. With fitInside
// the scale is 1.25 and the canvas 1280 x 960; with m = 1 it is 1.67 and the canvas 960 x 720. The
// reference sizes are held to at least 1 to keep the divisions finite.
float Canvas::ScaleFor(int widthPx, int heightPx) const {
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  if (fitInside)
    return std::min(static_cast<float>(widthPx) / std::max(1.0f, referenceWidth),
                    static_cast<float>(heightPx) / std::max(1.0f, referenceHeight));
  float byWidth = static_cast<float>(widthPx) / std::max(1.0f, referenceWidth);
  float byHeight = static_cast<float>(heightPx) / std::max(1.0f, referenceHeight);
  return std::pow(byWidth, 1 - m) * std::pow(byHeight, m);
}

void Canvas::Layout() {
  const DeviceState& d = Engine::Current().device();
  Layout(d.screenWidth, d.screenHeight);
}

Vector3 Canvas::ScreenToCanvas(float px, float py) const {
  return {px / scale_, (static_cast<float>(heightPx_) - py) / scale_, 0};
}

void Canvas::Traverse(int widthPx, int heightPx, const Visitor& visit) {
  // At least one pixel each way, which keeps scale_ above zero for the divisions below and in
  // ScreenToCanvas.
  widthPx = std::max(1, widthPx);
  heightPx = std::max(1, heightPx);
  widthPx_ = widthPx;
  heightPx_ = heightPx;
  scale_ = ScaleFor(widthPx, heightPx);
  width_ = static_cast<float>(widthPx) / scale_;
  height_ = static_cast<float>(heightPx) / scale_;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->PlaceAsRoot(width_, height_);
  UiNode root;
  root.object = &gameObject();
  // Puts the root's local origin at the canvas centre, so a 1280 x 720 canvas has local x from
  // -640 to 640 and y from -360 to 360.
  root.toCanvas = UiMatrix::Translate(width_ / 2, height_ / 2);
  root.rect = {-width_ / 2, -height_ / 2, width_, height_};
  if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
    root.alpha = group->alpha;
    root.catchesPointer = group->blocksRaycasts;
  }
  visit(root);
  Visit(root, visit);
}

void Canvas::Visit(const UiNode& parent, const Visitor& visit) {
  GameObject& owner = *parent.object;
  // Runs before the loop, so the children are placed after the grid has arranged them.
  if (auto* grid = owner.GetComponent<GridLayoutGroup>(); grid && grid->enabled())
    grid->Arrange(parent.rect);
  std::optional<UiRect> clip = parent.clip;
  if (auto* scroll = owner.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
    // The clip is kept in canvas units, not local ones, so nested scroll areas can be intersected
    // whatever their transforms. It applies to the children, not to the scroll area's own node.
    UiRect area = parent.toCanvas.Bounds(parent.rect);
    clip = clip ? clip->Intersect(area) : area;
  }
  for (Transform* child : owner.transform().children()) {
    GameObject& o = child->gameObject();
    // An inactive object ends the walk here, taking its subtree with it, so activeSelf is enough.
    // A nested canvas is left out because AllInOrder lists it separately.
    if (o.IsDestroyed() || !o.activeSelf() || o.GetComponent<Canvas>()) continue;
    UiNode node;
    node.object = &o;
    node.clip = clip;
    if (auto* rt = o.GetComponent<RectTransform>()) {
      if (auto* grid = o.GetComponent<GridLayoutGroup>(); grid && grid->fitContent)
        grid->FitContainer(*rt, parent.rect);
      rt->Place(parent.rect, parent.toCanvas);
      node.toCanvas = rt->toCanvas();
      node.rect = rt->rect();
    } else {
      // Without a rectangle the element moves by its plain local transform and passes its parent's
      // rectangle on to its children.
      node.toCanvas =
          parent.toCanvas * UiMatrix::Trs(child->localPosition,
                                          child->localRotation.eulerAngles().z, child->localScale);
      node.rect = parent.rect;
    }
    node.alpha = parent.alpha;
    node.catchesPointer = parent.catchesPointer;
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled()) {
      // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25. Pointer blocking can only be
      // switched off on the way down; a blocking group inside a non-blocking one still lets the
      // pointer through.
      node.alpha *= group->alpha;
      node.catchesPointer = node.catchesPointer && group->blocksRaycasts;
    }
    visit(node);
    Visit(node, visit);
  }
}

GameObject* Canvas::HitTest(float x, float y) {
  GameObject* top = nullptr;
  // Walks with the size of the latest layout. Each match overwrites the one before, so the element
  // drawn last wins.
  Traverse(widthPx_, heightPx_, [&](const UiNode& n) {
    if (!n.catchesPointer) return;
    if (n.clip && !n.clip->Contains(x, y)) return;
    // An element scaled to zero, for instance, has no inverse to bring the point into its local
    // space.
    if (!n.toCanvas.Invertible()) return;
    Vector3 local = n.toCanvas.Unapply(x, y);
    if (n.rect.Contains(local.x, local.y) && CatchesPointer(*n.object)) top = n.object;
  });
  return top;
}

std::vector<Canvas*> Canvas::AllInOrder(World& world) {
  std::vector<Canvas*> all;
  world.ForEachLive([&](Behaviour& b) {
    if (auto* c = dynamic_cast<Canvas*>(&b)) all.push_back(c);
  });
  // Stable, so canvases with equal sortingOrder keep the order in which the world lists them.
  std::stable_sort(all.begin(), all.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

bool Canvas::PointerOverUi() {
  Engine& engine = Engine::Current();
  const Pointer& p = engine.input().pointer();
  const DeviceState& d = engine.device();
  return TopAt(engine.world(), p.x, p.y, d.screenWidth, d.screenHeight).canvas != nullptr;
}

Canvas::PressTarget Canvas::PressAtCentreOf(const RectTransform& element) {
  Engine& engine = Engine::Current();
  const DeviceState& d = engine.device();
  Canvas* canvas = nullptr;
  for (const Transform* t = &element.transform(); t && !canvas; t = t->parent())
    canvas = t->gameObject().GetComponent<Canvas>();
  if (!canvas) return {};
  // Lays every canvas out for the window, so the element's rectangle is current.
  TopAt(engine.world(), 0, 0, d.screenWidth, d.screenHeight);
  UiRect r = element.canvasRect();
  float px = (r.x + r.width / 2) * canvas->scale();
  // Undoes ScreenToCanvas: in a 1080 pixel high window at scale 1.5, a centre at y = 100 becomes
  // pixel 930, and (1080 - 930) / 1.5 is 100 again.
  float py = static_cast<float>(d.screenHeight) - (r.y + r.height / 2) * canvas->scale();
  Hit hit = TopAt(engine.world(), px, py, d.screenWidth, d.screenHeight);
  return {hit.top, hit.control};
}

void Canvas::Update() {
  Engine& engine = Engine::Current();
  const Pointer& p = engine.input().pointer();
  const DeviceState& d = engine.device();
  // A still pointer over an unchanged window changes nothing: headless runs, where nobody moves
  // it, pay nothing for the UI.
  bool idle = !p.down && !p.up && !p.held && p.wheel == 0 && !pressed_ && p.x == seenX_ &&
              p.y == seenY_ && d.screenWidth == widthPx_ && d.screenHeight == heightPx_;
  seenX_ = p.x;
  seenY_ = p.y;
  if (idle) return;
  // Lays out every canvas, this one included.
  Hit top = TopAt(engine.world(), p.x, p.y, d.screenWidth, d.screenHeight);
  // Null when another canvas is on top, which also ends a hover here.
  Behaviour* mine = top.canvas == this ? top.control : nullptr;

  if (mine != hovered_.get()) {
    if (auto* old = Handler(hovered_.get())) old->OnPointerExit();
    hovered_ = mine;
    if (auto* now = Handler(mine)) now->OnPointerEnter();
  }
  Vector3 at = ScreenToCanvas(p.x, p.y);
  if (p.down && mine) {
    pressed_ = mine;
    pressAt_ = last_ = at;
    dragging_ = false;
    Handler(mine)->OnPointerDown({at, {}, at});
  }
  if (Behaviour* b = pressed_.get()) {
    PointerHandler* h = Handler(b);
    PointerEvent event{at, at - last_, pressAt_};
    if (!(at == last_)) {
      // The threshold is tested until it is first passed, so a handover to a dragging parent is
      // tried at most once per press.
      if (!dragging_ && Vector3::Distance(at, pressAt_) > kDragThreshold) {
        dragging_ = true;
        if (!h->takesDrag()) {
          if (Behaviour* taker = ControlAbove(b->gameObject(), true)) {
            // Released as not over, so the first control sees its press end without a click. The
            // taker then gets a pointer down at the original press point.
            h->OnPointerUp(event, false);
            pressed_ = b = taker;
            h = Handler(taker);
            h->OnPointerDown({pressAt_, {}, pressAt_});
            // Gives the taker the whole movement since the press: pressed at x = 100 and now at
            // 110, its first drag has a delta of 10, so the content does not lag by the threshold.
            event.delta = at - pressAt_;
          }
        }
      }
      h->OnDrag(event);
      last_ = at;
    }
    // A pointer no longer held ends the press even if no up was reported in this update.
    if (p.up || !p.held) {
      // Cleared before the call, because the click may disable this canvas, and OnDisable would
      // send a second pointer up if pressed_ were still set.
      pressed_.reset();
      h->OnPointerUp(event, top.control == b);
    }
  }
  if (p.wheel != 0 && mine) {
    // The wheel goes to the nearest control that takes drags, so it works over a button inside a
    // scrolling list.
    if (Behaviour* taker = ControlAbove(mine->gameObject(), true))
      Handler(taker)->OnScroll(p.wheel);
  }
}

void Canvas::OnDisable() {
  // Passing false for over ends the press without a click.
  if (auto* h = Handler(pressed_.get())) h->OnPointerUp({last_, {}, pressAt_}, false);
  if (auto* h = Handler(hovered_.get())) h->OnPointerExit();
  pressed_.reset();
  hovered_.reset();
}

}  // namespace tv
