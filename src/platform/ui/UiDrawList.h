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
struct GlyphQuad;

// A corner of a triangle to draw: window pixels (top-left origin), texture coordinates, colour.
// An outline's corners also carry their glyph's rectangle in the atlas, which is all it may
// sample, and how far the outline reaches, in texture units across and down.
struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0, reachU = 0, reachV = 0;
  bool operator==(const UiVertex&) const = default;
};

// What a batch samples: a sprite, a font atlas's coverage, or (neither) plain colour; and an
// image's material, if it has one. An outline samples its atlas all round each pixel.
struct UiTexture {
  std::shared_ptr<Sprite> sprite;
  const FontAtlas* atlas = nullptr;
  const Material* material = nullptr;
  bool outline = false;
  bool operator==(const UiTexture& o) const {
    return sprite == o.sprite && atlas == o.atlas && material == o.material && outline == o.outline;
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
  void DropHidden();
  void AddOutline(const UiTexture& atlas, const UiNode& node, const std::vector<GlyphQuad>& quads,
                  float width, Color color, float scale, int heightPx);
  void Add(const UiTexture& texture, const std::optional<UiRect>& clip, const UiNode& node,
           const std::vector<UiPoint>& triangles, Color color, float scale, int heightPx);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
};

}  // namespace tv
