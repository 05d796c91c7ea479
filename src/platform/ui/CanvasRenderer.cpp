#include "platform/ui/CanvasRenderer.h"

#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiTiles.h"

namespace tv {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aGlyph;
layout(location = 4) in vec2 aReach;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vGlyph;
out vec2 vReach;
void main() {
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vGlyph = aGlyph;
  vReach = aReach;
}
)";

// KIND 0: plain colour; 1: a picture; 2: a font atlas whose red channel is the glyph coverage;
// 3: an image material's picture; 4: a font atlas's glyphs as their outline, the glyph sampled at
// eight offsets around the pixel, each blended as if drawn on its own. uOffset: the material's
// "_MainTex" offset (the picture repeats). uShine: its light band, the band's width and where it is
// (0: left of the picture, 1: right of it); no band at width 0. Each kind is its own program: a
// software rasteriser runs every branch for every pixel, and the UI covers much of the window.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vGlyph;
in vec2 vReach;
uniform sampler2D uTexture;
uniform vec2 uOffset;
uniform vec2 uShine;
out vec4 fragColor;
void main() {
#if KIND == 0
  fragColor = vColor;
#elif KIND == 1
  fragColor = vColor * texture(uTexture, vUv);
#elif KIND == 2
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif KIND == 4
  // What shows through eight layers of one colour: the product of what each lets through.
  const vec2 kAround[8] = vec2[8](vec2(-1, 0), vec2(1, 0), vec2(0, -1), vec2(0, 1), vec2(-1, -1),
                                  vec2(1, -1), vec2(-1, 1), vec2(1, 1));
  float through = 1.0;
  for (int i = 0; i < 8; ++i) {
    vec2 uv = vUv - kAround[i] * vReach;
    bool inside = all(greaterThanEqual(uv, vGlyph.xy)) && all(lessThanEqual(uv, vGlyph.zw));
    through *= 1.0 - (inside ? vColor.a * texture(uTexture, uv).r : 0.0);
  }
  fragColor = vec4(vColor.rgb, 1.0 - through);
#else
  vec4 t = texture(uTexture, uOffset == vec2(0.0) ? vUv : fract(vUv + uOffset));
  fragColor = vColor * t;
  if (uShine.x > 0.0) {
    float centre = mix(-uShine.x, 1.0 + uShine.x, uShine.y);
    float band = 1.0 - clamp(abs(vUv.x + 0.35 * (vUv.y - 0.5) - centre) / uShine.x, 0.0, 1.0);
    fragColor.rgb = mix(fragColor.rgb, vec3(1.0), 0.7 * band);
  }
#endif
}
)";

std::string KindSource(int kind) {
  return "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + kFragment;
}

GLuint MakeTexture(int width, int height, GLenum format, const void* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}
}  // namespace

struct CanvasRenderer::Gl {
  GlProgram plain{"UI", kVertex, KindSource(0).c_str()};
  GlProgram picture{"UI", kVertex, KindSource(1).c_str()};
  GlProgram text{"UI", kVertex, KindSource(2).c_str()};
  GlProgram material{"UI", kVertex, KindSource(3).c_str()};
  GlProgram outline{"UI", kVertex, KindSource(4).c_str()};
  GLuint white = 0;
  // The buffers are kept from frame to frame and grow only.
  struct Buffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;  // vertices

    void Upload(const std::vector<UiVertex>& v) {
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, vbo);
      if (v.size() > capacity) {
        // Room to grow, so that a UI that changes size a little does not reallocate each time.
        capacity = v.size() + v.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(UiVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)),
                      v.data());
    }
  };
  Buffer ui, cover;
  // What the canvases showed, premultiplied by its coverage, kept between frames: each frame
  // redraws only where the UI changed, then lays the picture over the 3D view where it covers.
  GLuint cache = 0, cacheFbo = 0;
  int width = 0, height = 0;      // of the cache, and what the programs' uScreen holds
  std::vector<UiVertex> covered;  // the squares of the window the UI reaches
  struct SpriteTexture {
    std::weak_ptr<Sprite> sprite;
    GLuint id = 0;
  };
  std::map<const Sprite*, SpriteTexture> sprites;
  std::map<const FontAtlas*, GLuint> atlases;

  Gl() {
    for (Buffer* b : {&ui, &cover}) {
      glGenVertexArrays(1, &b->vao);
      glGenBuffers(1, &b->vbo);
      glBindVertexArray(b->vao);
      glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
      auto stride = static_cast<GLsizei>(sizeof(UiVertex));
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, u)));
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, r)));
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, u0)));
      glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, reachU)));
      for (GLuint i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    }
    glBindVertexArray(0);
    const unsigned char opaque[4] = {255, 255, 255, 255};
    white = MakeTexture(1, 1, GL_RGBA, opaque);
  }

  ~Gl() {
    for (auto& [key, t] : sprites) glDeleteTextures(1, &t.id);
    for (auto& [key, id] : atlases) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white);
    glDeleteFramebuffers(1, &cacheFbo);
    glDeleteTextures(1, &cache);
    for (Buffer* b : {&ui, &cover}) {
      glDeleteBuffers(1, &b->vbo);
      glDeleteVertexArrays(1, &b->vao);
    }
  }

  // True when the cache was made anew, empty.
  bool Resize(int widthPx, int heightPx) {
    if (cache && widthPx == width && heightPx == height) return false;
    width = widthPx;
    height = heightPx;
    for (GlProgram* p : {&plain, &picture, &text, &material, &outline}) {
      p->Use();
      p->Set("uScreen", static_cast<float>(width), static_cast<float>(height));
      p->Set("uTexture", 0);
    }
    glDeleteTextures(1, &cache);
    cache = MakeTexture(width, height, GL_RGBA, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (!cacheFbo) glGenFramebuffers(1, &cacheFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }

  GLuint Bind(const UiTexture& t) {
    if (t.atlas) {
      auto [it, added] = atlases.try_emplace(t.atlas, 0);
      if (added) {
        Font& font = *t.atlas->font;
        it->second =
            MakeTexture(t.atlas->width, t.atlas->height, GL_RED, font.Coverage(*t.atlas).data());
        font.ReleaseCoverage(*t.atlas);
      }
      return it->second;
    }
    if (!t.sprite || t.sprite->width() == 0) return white;
    auto& slot = sprites[t.sprite.get()];
    if (slot.sprite.lock() != t.sprite) {
      if (slot.id) glDeleteTextures(1, &slot.id);
      slot = {t.sprite, MakeTexture(t.sprite->width(), t.sprite->height(), GL_RGBA,
                                    t.sprite->pixels().data())};
      t.sprite->ReleasePixels();
    }
    return slot.id;
  }

  void DropUnused() {
    for (auto it = sprites.begin(); it != sprites.end();) {
      if (it->second.sprite.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = sprites.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Draws `list` into the cache inside each of `areas` (window pixels, y up) over a cleared one.
  void Redraw(const UiDrawList& list, const std::vector<UiRect>& areas) {
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui.Upload(list.vertices());
    // Where each batch may reach, so that an area skips those that stay outside it.
    std::vector<UiRect> reach;
    reach.reserve(list.batches().size());
    auto h = static_cast<float>(height);
    for (const UiBatch& b : list.batches()) {
      float x0 = static_cast<float>(width), y0 = h, x1 = 0, y1 = 0;
      for (size_t i = b.first; i < b.first + b.count; ++i) {
        const UiVertex& v = list.vertices()[i];
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, h - v.y);
        y1 = std::max(y1, h - v.y);
      }
      UiRect r{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
      reach.push_back(b.scissor ? r.Intersect(*b.scissor) : r);
    }
    auto clip = [](const UiRect& r) {
      glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y),
                static_cast<GLsizei>(r.width + 0.5f), static_cast<GLsizei>(r.height + 0.5f));
    };
    const GlProgram* inUse = nullptr;
    for (const UiRect& area : areas) {
      clip(area);
      glClear(GL_COLOR_BUFFER_BIT);
      for (size_t i = 0; i < list.batches().size(); ++i) {
        const UiBatch& b = list.batches()[i];
        UiRect inside = reach[i].Intersect(area);
        if (inside.width <= 0 || inside.height <= 0) continue;
        clip(b.scissor ? b.scissor->Intersect(area) : area);
        const Material* m = b.texture.material;
        bool shown = b.texture.sprite && b.texture.sprite->width() > 0;
        GlProgram& p = b.texture.outline ? outline
                       : b.texture.atlas ? text
                       : m               ? material
                       : shown           ? picture
                                         : plain;
        if (inUse != &p) {
          p.Use();
          inUse = &p;
        }
        if (&p != &plain) glBindTexture(GL_TEXTURE_2D, Bind(b.texture));
        if (m) {
          p.Set("uOffset", b.look.offsetX, b.look.offsetY);
          p.Set("uShine", b.look.shineWidth, b.look.shineAt);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
      }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // The cache over framebuffer 0 where the UI reaches, as a premultiplied picture.
  void Composite() {
    if (covered.empty()) return;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    picture.Use();
    glBindTexture(GL_TEXTURE_2D, cache);
    glBindVertexArray(cover.vao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(covered.size()));
  }

  void Cover(const UiDrawList& list) {
    UiTiles reached(width, height);
    reached.MarkCovered(list);
    covered.clear();
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (const UiRect& r : reached.Runs()) {
      // Window pixels from the top for the vertices, the cache's own (y up) for the picture.
      auto corner = [&](float x, float y) { return UiVertex{x, h - y, x / w, y / h, 1, 1, 1, 1}; };
      UiVertex a = corner(r.x, r.y), b = corner(r.xMax(), r.y), c = corner(r.xMax(), r.yMax()),
               d = corner(r.x, r.yMax());
      covered.insert(covered.end(), {a, b, c, a, c, d});
    }
    cover.Upload(covered);
  }
};

CanvasRenderer::CanvasRenderer() = default;
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(World& world, int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return;
  if (!gl_) gl_ = std::make_unique<Gl>();
  list_.Build(world, widthPx, heightPx);
  gl_->DropUnused();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  UiTiles changed(widthPx, heightPx);
  if (gl_->Resize(widthPx, heightPx))
    changed.MarkAll();
  else
    changed.MarkChanged(shown_, list_);
  // The list drawn stays for the next frame to compare with; the other's storage is reused.
  std::swap(list_, shown_);
  if (changed.any()) {
    gl_->Redraw(shown_, changed.Groups());
    gl_->Cover(shown_);
  }
  glViewport(0, 0, widthPx, heightPx);
  gl_->Composite();
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace tv
