#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/UiNode.h"

namespace tv {

class RectTransform;
class World;

// The root of a UI tree, covering the whole window. Elements are laid out in reference units
// (1280 x 720 by default) that scale with the window: one unit is
//   (windowWidth / referenceWidth)^(1 - m) * (windowHeight / referenceHeight)^m
// pixels, m = matchWidthOrHeight. With the default m = 1 the canvas is always 720 units high
// and as wide as the window's shape makes it (1280 at 16:9, 1440 at 2:1). With fitInside the
// scale is the smaller of the two ratios instead, so the whole reference rectangle shows at any
// shape (a 4:3 window gets a 1280 x 960 canvas): for screens laid out across their full width.
//
// Drawing order is canvases by sortingOrder (then scene order), and inside a canvas the
// hierarchy depth first, parents under their children; the pointer goes to the topmost element
// under it that catches it (an image, a text marked raycastTarget, or a control), then up to the
// nearest control among that element and its parents. An element that catches the pointer but
// has no control above it swallows it, so a popup's backdrop keeps clicks off the menu behind.
// A canvas inside another is a canvas of its own, over the whole window.
//
// Layout follows the device's screen size (DeviceState::screenWidth/Height), which the window
// keeps equal to its drawable size; the pointer comes from InputState::pointer().
class Canvas : public Behaviour {
 public:
  float referenceWidth = 1280;
  float referenceHeight = 720;
  float matchWidthOrHeight = 1;  // 0 follows the window width .. 1 follows its height
  bool fitInside = false;
  int sortingOrder = 0;

  // Window pixels per canvas unit for a window of the given size.
  float ScaleFor(int widthPx, int heightPx) const;

  using Visitor = std::function<void(const UiNode&)>;
  // Lays the tree out for a window of the given size (the device's screen size when omitted)
  // and visits every shown element in drawing order.
  void Traverse(int widthPx, int heightPx, const Visitor& visit);
  void Layout();
  void Layout(int widthPx, int heightPx) {
    Traverse(widthPx, heightPx, [](const UiNode&) {});
  }

  // Results of the latest layout.
  float scale() const { return scale_; }
  float width() const { return width_; }
  float height() const { return height_; }
  // Window pixels (top-left origin) to canvas units (bottom-left origin).
  Vector3 ScreenToCanvas(float px, float py) const;

  // The topmost element under a canvas point that catches the pointer, or null.
  GameObject* HitTest(float x, float y);

  // Active canvases in drawing order.
  static std::vector<Canvas*> AllInOrder(World& world);
  // Whether the pointer is over an element of any canvas that catches it, so that a press
  // there belongs to the UI and not to the world behind.
  static bool PointerOverUi();

  // What a press at the centre of `element` meets over every canvas: the topmost element that
  // catches the pointer there (null when none does, or `element` is on no canvas) and the
  // control it reaches (null when that element swallows the press).
  struct PressTarget {
    GameObject* top = nullptr;
    Behaviour* control = nullptr;
  };
  static PressTarget PressAtCentreOf(const RectTransform& element);

  void Update() override;
  void OnDisable() override;

 private:
  void Visit(const UiNode& parent, const Visitor& visit);

  float scale_ = 1, width_ = 1280, height_ = 720;
  int widthPx_ = 1280, heightPx_ = 720;
  Ref<Behaviour> pressed_, hovered_;
  Vector3 pressAt_, last_;
  float seenX_ = -1, seenY_ = -1;  // the pointer at the previous update, window pixels
  bool dragging_ = false;
};

}  // namespace tv
