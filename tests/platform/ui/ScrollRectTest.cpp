/*
 * Checks that a scrolling view moves its content by wheel or by call, stops at the content's
 * edges, and keeps content outside the view from being hit. With the content pivoted and anchored
 * at its top left, anchoredPosition.y is how far down the list the view has scrolled.
 */
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

class ScrollRectTest : public ::testing::Test {
 protected:
  ScrollRectTest() {
    view.gameObject().AddComponent<Image>();
    content.pivot = {0, 1, 0};
    scroll->content = &content;
    scroll->horizontal = false;
  }

  // The order of these members matters: each initialiser uses ones above it, and the constructor's
  // body runs after them all.
  SceneTestContext ctx;
  UiScene ui{ctx};
  // A 400 x 300 window at canvas (440, 210) onto a list 1000 high, top edges level.
  RectTransform& view = ui.Element("View", {0.5f, 0.5f, 0}, {}, {400, 300, 0});
  RectTransform& content = ui.Element("List", {0, 1, 0}, {}, {400, 1000, 0}, &view.transform());
  ScrollRect* scroll = view.gameObject().AddComponent<ScrollRect>();
};

TEST_F(ScrollRectTest, TheWheelScrollsWithinTheContentsEdges) {
  ui.PointerAt({640, 360, 0});
  ctx.engine().input().TurnWheel(-2);  // towards the player: further down the list
  ctx.frames(1);
  // Two notches at 40 units each.
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 80);
  ctx.engine().input().TurnWheel(-100);
  ctx.frames(1);
  // The furthest scroll is 1000 - 300 = 700, where the bottom edges meet.
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 700);
  ctx.engine().input().TurnWheel(100);
  ctx.frames(1);
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, WhatLiesOutsideTheAreaCatchesNoClicks) {
  RectTransform& below =
      ui.Element("Row", {0.5f, 1, 0}, {0, -350, 0}, {400, 100, 0}, &content.transform());
  auto* image = below.gameObject().AddComponent<Image>();
  ui.canvas().Layout();
  // The row is at canvas y 110..210, just under the window's bottom edge.
  EXPECT_EQ(ui.canvas().HitTest(640, 160), nullptr);
  EXPECT_EQ(ui.canvas().HitTest(640, 300), &view.gameObject());
  // Moves the row up by 300, to canvas y 410..510, inside the window.
  scroll->ScrollBy(0, 300);
  ui.canvas().Layout();
  EXPECT_EQ(ui.canvas().HitTest(640, 460), &image->gameObject());
}

}  // namespace
}  // namespace tv
