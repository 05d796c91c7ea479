#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace tv {

namespace {
Color Times(Color c, Color k, float alpha) {
  return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a * alpha};
}

Color TintOf(const GameObject& o) {
  for (auto& b : o.behaviours())
    if (auto* h = dynamic_cast<const PointerHandler*>(b.get()); h && !b->IsDestroyed())
      return h->tint();
  return Color::white();
}

std::vector<UiPoint> GlyphTriangles(const std::vector<GlyphQuad>& quads) {
  std::vector<UiPoint> out;
  out.reserve(quads.size() * 6);
  for (const GlyphQuad& q : quads) {
    UiPoint a{q.x0, q.y0, q.u0, q.v1}, b{q.x1, q.y0, q.u1, q.v1};
    UiPoint c{q.x1, q.y1, q.u1, q.v0}, d{q.x0, q.y1, q.u0, q.v0};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
  return out;
}
}  // namespace

void UiDrawList::Build(World& world, int widthPx, int heightPx) {
  vertices_.clear();
  batches_.clear();
  for (Canvas* canvas : Canvas::AllInOrder(world)) {
    canvas->Traverse(widthPx, heightPx,
                     [&](const UiNode& node) { AddNode(node, canvas->scale(), heightPx); });
  }
}

void UiDrawList::AddNode(const UiNode& node, float scale, int heightPx) {
  const GameObject& o = *node.object;
  if (node.alpha <= 0) return;
  if (auto* image = o.GetComponent<Image>(); image && image->enabled()) {
    Color color = Times(image->color, TintOf(o), node.alpha);
    if (color.a > 0)
      Add({image->sprite, nullptr, image->material.get()}, node.clip, node,
          ImageGeometry::Triangles(*image, node.rect), color, scale, heightPx);
  }
  if (auto* text = o.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
    TextLayout layout(*text, node.rect, scale);
    if (!layout.atlas()) return;
    UiTexture atlas{nullptr, layout.atlas()};
    std::vector<UiPoint> glyphs = GlyphTriangles(layout.quads());
    // Every glyph's outline before any glyph's face, so that no outline darkens the letter
    // next to it.
    if (text->outline)
      AddOutline({nullptr, layout.atlas(), nullptr, true}, node, layout.quads(), text->outlineWidth,
                 Times(text->outlineColor, Color::white(), node.alpha), scale, heightPx);
    Add(atlas, node.clip, node, glyphs, Times(text->color, Color::white(), node.alpha), scale,
        heightPx);
  }
}

// The outline is the glyph drawn eight times around itself, offset by `width` across, down and
// along both diagonals. One quad a glyph, grown by `width` on every side, draws all eight: the
// shader samples the glyph at each offset, which costs a software rasteriser far less than
// blending eight copies of every glyph.
void UiDrawList::AddOutline(const UiTexture& atlas, const UiNode& node,
                            const std::vector<GlyphQuad>& quads, float width, Color color,
                            float scale, int heightPx) {
  size_t first = vertices_.size();
  std::vector<UiPoint> grown;
  std::vector<UiVertex> reach;  // what each grown quad's corners carry besides
  for (const GlyphQuad& q : quads) {
    if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;
    // Texture units the outline reaches across and down (v runs from v1 at the top to v0).
    float du = width * (q.u1 - q.u0) / (q.x1 - q.x0), dv = width * (q.v0 - q.v1) / (q.y1 - q.y0);
    float x0 = q.x0 - width, x1 = q.x1 + width, y0 = q.y0 - width, y1 = q.y1 + width;
    float u0 = q.u0 - du, u1 = q.u1 + du, vTop = q.v1 - dv, vBottom = q.v0 + dv;
    UiPoint a{x0, y0, u0, vTop}, b{x1, y0, u1, vTop}, c{x1, y1, u1, vBottom},
        d{x0, y1, u0, vBottom};
    grown.insert(grown.end(), {a, b, c, a, c, d});
    UiVertex r{};
    r.u0 = std::min(q.u0, q.u1);
    r.u1 = std::max(q.u0, q.u1);
    r.v0 = std::min(q.v0, q.v1);
    r.v1 = std::max(q.v0, q.v1);
    r.reachU = du;
    r.reachV = dv;
    reach.push_back(r);
  }
  Add(atlas, node.clip, node, grown, color, scale, heightPx);
  for (size_t i = first; i < vertices_.size(); ++i) {
    const UiVertex& r = reach[(i - first) / 6];
    UiVertex& v = vertices_[i];
    v.u0 = r.u0;
    v.v0 = r.v0;
    v.u1 = r.u1;
    v.v1 = r.v1;
    v.reachU = r.reachU;
    v.reachV = r.reachV;
  }
}

void UiDrawList::Add(const UiTexture& texture, const std::optional<UiRect>& clip,
                     const UiNode& node, const std::vector<UiPoint>& triangles, Color color,
                     float scale, int heightPx) {
  if (triangles.empty()) return;
  std::optional<UiRect> scissor;
  if (clip)
    scissor = UiRect{clip->x * scale, clip->y * scale, clip->width * scale, clip->height * scale};
  if (batches_.empty() || !(batches_.back().texture == texture) ||
      batches_.back().scissor != scissor)
    batches_.push_back({texture, scissor, vertices_.size(), 0});
  auto h = static_cast<float>(heightPx);
  for (const UiPoint& p : triangles) {
    Vector3 c = node.toCanvas.Apply(p.x, p.y);
    vertices_.push_back(
        {c.x * scale, h - c.y * scale, p.u, p.v, color.r, color.g, color.b, color.a});
  }
  batches_.back().count += triangles.size();
}

}  // namespace tv
