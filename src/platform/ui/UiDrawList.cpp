#include "platform/ui/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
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
    if (text->outline) {
      Color outline = Times(text->outlineColor, Color::white(), node.alpha);
      float w = text->outlineWidth;
      for (auto [dx, dy] : {std::pair{-w, 0.0f},
                            {w, 0.0f},
                            {0.0f, -w},
                            {0.0f, w},
                            {-w, -w},
                            {w, -w},
                            {-w, w},
                            {w, w}})
        Add(atlas, node.clip, node, glyphs, outline, scale, heightPx, dx, dy);
    }
    Add(atlas, node.clip, node, glyphs, Times(text->color, Color::white(), node.alpha), scale,
        heightPx);
  }
}

void UiDrawList::Add(const UiTexture& texture, const std::optional<UiRect>& clip,
                     const UiNode& node, const std::vector<UiPoint>& triangles, Color color,
                     float scale, int heightPx, float dx, float dy) {
  if (triangles.empty()) return;
  std::optional<UiRect> scissor;
  if (clip)
    scissor = UiRect{clip->x * scale, clip->y * scale, clip->width * scale, clip->height * scale};
  if (batches_.empty() || !(batches_.back().texture == texture) ||
      batches_.back().scissor != scissor) {
    UiLook look;
    if (const Material* m = texture.material) {
      TextureTransform st = m->GetTextureTransform("_MainTex");
      look.offsetX = st.offsetX;
      look.offsetY = st.offsetY;
      if (m->HasProperty("_TimeController")) {
        look.shineWidth = m->GetFloat("_Width", 0.2f);
        look.shineAt = m->GetFloat("_TimeController");
      }
    }
    batches_.push_back({texture, look, scissor, vertices_.size(), 0});
  }
  auto h = static_cast<float>(heightPx);
  for (const UiPoint& p : triangles) {
    Vector3 c = node.toCanvas.Apply(p.x + dx, p.y + dy);
    vertices_.push_back(
        {c.x * scale, h - c.y * scale, p.u, p.v, color.r, color.g, color.b, color.a});
  }
  batches_.back().count += triangles.size();
}

}  // namespace tv
