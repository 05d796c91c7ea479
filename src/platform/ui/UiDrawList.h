#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiRect.h"

namespace tv {

class World;
class Material;
class Sprite;
struct FontAtlas;
struct UiNode;
struct UiPoint;

// A corner of a triangle to draw: window pixels (top-left origin), texture coordinates, colour.
struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
  bool operator==(const UiVertex&) const = default;
};

// What a batch samples: a sprite, a font atlas's coverage, or (neither) plain colour; and an
// image's material, if it has one.
struct UiTexture {
  std::shared_ptr<Sprite> sprite;
  const FontAtlas* atlas = nullptr;
  const Material* material = nullptr;
  bool operator==(const UiTexture& o) const {
    return sprite == o.sprite && atlas == o.atlas && material == o.material;
  }
};

// What an image's material sets for the UI shader: its picture's offset (the picture repeats)
// and its light band, the band's width (none at 0) and where it is (0: left of the picture,
// 1: right of it).
struct UiLook {
  float offsetX = 0, offsetY = 0, shineWidth = 0, shineAt = 0;
  bool operator==(const UiLook&) const = default;
};

// Consecutive triangles with one texture and one clip rectangle.
struct UiBatch {
  UiTexture texture;
  UiLook look;                    // with a material
  std::optional<UiRect> scissor;  // window pixels, bottom-left origin
  size_t first = 0, count = 0;    // vertices
};

// Everything the canvases show, as triangles in drawing order: what CanvasRenderer uploads, and
// what a headless test can inspect.
class UiDrawList {
 public:
  void Build(World& world, int widthPx, int heightPx);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  void AddNode(const UiNode& node, float scale, int heightPx);
  void Add(const UiTexture& texture, const std::optional<UiRect>& clip, const UiNode& node,
           const std::vector<UiPoint>& triangles, Color color, float scale, int heightPx,
           float dx = 0, float dy = 0);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
};

}  // namespace tv
