#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <bit>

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
  DropHidden();
}

namespace {
bool Plain(const UiTexture& t) {
  return !t.atlas && !t.material && !(t.sprite && t.sprite->width() > 0);
}

// The rectangle six vertices fill, when they are two triangles across its diagonal.
std::optional<UiRect> QuadRect(const UiVertex* v) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (int i = 1; i < 6; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  // Each corner a triangle's, each triangle three corners, and four corners between the two.
  unsigned seen[2] = {0, 0};
  for (int i = 0; i < 6; ++i) {
    bool left = v[i].x == x0, top = v[i].y == y0;
    if (!left && v[i].x != x1) return std::nullopt;
    if (!top && v[i].y != y1) return std::nullopt;
    seen[i / 3] |= 1u << ((left ? 0 : 1) + (top ? 0 : 2));
  }
  if (std::popcount(seen[0]) != 3 || std::popcount(seen[1]) != 3 || (seen[0] | seen[1]) != 15)
    return std::nullopt;
  return UiRect{x0, y0, x1 - x0, y1 - y0};
}

// What of `r` lies outside `cover`: up to four bands.
void Subtract(const UiRect& r, const UiRect& cover, std::vector<UiRect>& out) {
  UiRect in = r.Intersect(cover);
  if (in.width <= 0 || in.height <= 0) {
    out.push_back(r);
    return;
  }
  if (in.y > r.y) out.push_back({r.x, r.y, r.width, in.y - r.y});
  if (in.yMax() < r.yMax()) out.push_back({r.x, in.yMax(), r.width, r.yMax() - in.yMax()});
  if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.height});
  if (in.xMax() < r.xMax()) out.push_back({in.xMax(), in.y, r.xMax() - in.xMax(), in.height});
}
}  // namespace

// A plain opaque rectangle hides whatever was drawn before it: the parts of plain rectangles
// it hides (a popup's shade behind its body) are left out, pixels a software rasteriser would
// blend only for them to be painted over.
void UiDrawList::DropHidden() {
  struct Cover {
    UiRect rect;
    size_t after;  // the first vertex past it
  };
  std::vector<Cover> covers;
  for (const UiBatch& b : batches_) {
    if (!Plain(b.texture) || b.scissor) continue;
    for (size_t i = b.first; i + 6 <= b.first + b.count; i += 6) {
      const UiVertex* v = &vertices_[i];
      if (std::any_of(v, v + 6, [](const UiVertex& c) { return c.a < 1; })) continue;
      if (auto rect = QuadRect(v)) covers.push_back({*rect, i + 6});
    }
  }
  if (covers.empty()) return;
  std::vector<UiVertex> kept;
  kept.reserve(vertices_.size());
  std::vector<UiRect> parts, next;
  for (UiBatch& b : batches_) {
    size_t first = kept.size();
    for (size_t i = b.first; i < b.first + b.count;) {
      const UiVertex* v = &vertices_[i];
      std::optional<UiRect> rect;
      // One colour all over: its parts are drawn in it.
      if (Plain(b.texture) && i + 6 <= b.first + b.count &&
          std::all_of(v, v + 6, [&](const UiVertex& c) {
            return c.r == v[0].r && c.g == v[0].g && c.b == v[0].b && c.a == v[0].a;
          }))
        rect = QuadRect(v);
      if (!rect) {
        kept.insert(kept.end(), v, v + 3);
        i += 3;
        continue;
      }
      parts.assign(1, *rect);
      for (const Cover& c : covers) {
        if (c.after <= i + 6) continue;
        next.clear();
        for (const UiRect& r : parts) Subtract(r, c.rect, next);
        parts.swap(next);
      }
      for (const UiRect& r : parts) {
        UiVertex a = v[0], bb = v[0], cc = v[0], d = v[0];
        a.x = d.x = r.x, bb.x = cc.x = r.xMax();
        a.y = bb.y = r.y, cc.y = d.y = r.yMax();
        kept.insert(kept.end(), {a, bb, cc, a, cc, d});
      }
      i += 6;
    }
    b.first = first;
    b.count = kept.size() - first;
  }
  vertices_.swap(kept);
  std::erase_if(batches_, [](const UiBatch& b) { return b.count == 0; });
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
    Vector3 c = node.toCanvas.Apply(p.x, p.y);
    vertices_.push_back(
        {c.x * scale, h - c.y * scale, p.u, p.v, color.r, color.g, color.b, color.a});
  }
  batches_.back().count += triangles.size();
}

}  // namespace tv
