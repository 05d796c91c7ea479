#include "platform/ui/CanvasRenderer.h"

#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <map>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"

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
  GLuint vao = 0, vbo = 0, white = 0;
  // The buffer is kept from frame to frame and grows only; what it holds is uploaded again
  // only when the UI changed.
  size_t capacity = 0;  // vertices
  std::vector<UiVertex> uploaded;
  int screenWidth = 0, screenHeight = 0;  // what the programs' uScreen holds
  struct SpriteTexture {
    std::weak_ptr<Sprite> sprite;
    GLuint id = 0;
  };
  std::map<const Sprite*, SpriteTexture> sprites;
  std::map<const FontAtlas*, GLuint> atlases;

  Gl() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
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
    glBindVertexArray(0);
    const unsigned char opaque[4] = {255, 255, 255, 255};
    white = MakeTexture(1, 1, GL_RGBA, opaque);
  }

  ~Gl() {
    for (auto& [key, t] : sprites) glDeleteTextures(1, &t.id);
    for (auto& [key, id] : atlases) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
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
};

CanvasRenderer::CanvasRenderer() = default;
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(World& world, int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return;
  if (!gl_) gl_ = std::make_unique<Gl>();
  list_.Build(world, widthPx, heightPx);
  gl_->DropUnused();
  if (list_.vertices().empty()) return;

  glViewport(0, 0, widthPx, heightPx);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (widthPx != gl_->screenWidth || heightPx != gl_->screenHeight) {
    gl_->screenWidth = widthPx;
    gl_->screenHeight = heightPx;
    for (GlProgram* p : {&gl_->plain, &gl_->picture, &gl_->text, &gl_->material, &gl_->outline}) {
      p->Use();
      p->Set("uScreen", static_cast<float>(widthPx), static_cast<float>(heightPx));
      p->Set("uTexture", 0);
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  const auto& v = list_.vertices();
  if (v != gl_->uploaded) {
    auto bytes = static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex));
    if (v.size() > gl_->capacity) {
      // Room to grow, so that a UI that changes size a little does not reallocate each frame.
      gl_->capacity = v.size() + v.size() / 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl_->capacity * sizeof(UiVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, v.data());
    gl_->uploaded = v;
  }
  const GlProgram* inUse = nullptr;
  for (const UiBatch& b : list_.batches()) {
    if (b.scissor) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(b.scissor->x), static_cast<GLint>(b.scissor->y),
                static_cast<GLsizei>(b.scissor->width + 0.5f),
                static_cast<GLsizei>(b.scissor->height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const Material* m = b.texture.material;
    bool picture = b.texture.sprite && b.texture.sprite->width() > 0;
    GlProgram& p = b.texture.outline ? gl_->outline
                   : b.texture.atlas ? gl_->text
                   : m               ? gl_->material
                   : picture         ? gl_->picture
                                     : gl_->plain;
    if (inUse != &p) {
      p.Use();
      inUse = &p;
    }
    if (&p != &gl_->plain) glBindTexture(GL_TEXTURE_2D, gl_->Bind(b.texture));
    if (m) {
      TextureTransform st = m->GetTextureTransform("_MainTex");
      p.Set("uOffset", st.offsetX, st.offsetY);
      bool shining = m->HasProperty("_TimeController");
      p.Set("uShine", shining ? m->GetFloat("_Width", 0.2f) : 0.0f,
            shining ? m->GetFloat("_TimeController") : 0.0f);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace tv
