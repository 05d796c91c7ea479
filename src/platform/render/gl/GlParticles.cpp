/*
 * Turns the particles of each emitter the camera may show into camera-space corner data on the
 * CPU, six vertices a particle, and draws each emitter with one call. Draw refills one vertex
 * buffer per emitter and gives the shader the camera's right and up vectors. The caller must
 * already have bound the target framebuffer and set the depth test. Afterwards depth writes are on
 * again and blending is off, but face culling stays off.
 */
#include "platform/render/gl/GlParticles.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tv {

namespace {
// The attribute offsets in the constructor and the insert in Draw must both follow this layout: 3
// + 2 + 1 + 4 floats, a stride of 40 bytes.
constexpr int kFloats = 10;  // centre xyz, corner xy, size, colour rgba
constexpr float kCorners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                  {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
}  // namespace

GlParticles::GlParticles() : program_("particles", glsl::kParticleVertex, glsl::kParticleFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(5 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
}

GlParticles::~GlParticles() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlParticles::Draw(Graphics& graphics, const Camera& camera, const Matrix4x4& viewProj) {
  if (graphics.emitters.all().empty()) return;
  program_.Use();
  program_.Set("uViewProj", viewProj);
  program_.Set("uRight", camera.transform().right());
  program_.Set("uUp", camera.transform().up());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (ParticleEmitter* emitter : graphics.emitters.all()) {
    if (!emitter->gameObject().activeInHierarchy()) continue;
    // The layer is masked to 0..31 to keep the shift defined, and the mask is unsigned so that bit
    // 31 tests like the others.
    if (!((static_cast<unsigned>(camera.cullingMask) >> (emitter->gameObject().layer & 31)) & 1u))
      continue;
    const auto& particles = emitter->particles();
    if (particles.empty()) continue;
    vertices_.clear();
    for (const auto& p : particles) {
      float size = emitter->SizeAt(p.age);
      Color c = emitter->ColorAt(p.age);
      for (const auto& corner : kCorners)
        vertices_.insert(vertices_.end(), {p.position.x, p.position.y, p.position.z, corner[0],
                                           corner[1], size, c.r, c.g, c.b, c.a});
    }
    // Giving the buffer whole new contents each time lets the driver hand out fresh storage
    // instead of waiting for the previous emitter's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Added light gives the same result in whatever order it is drawn. Alpha blending does depend
    // on the order, which here is the emitter's own, not distance.
    glBlendFunc(GL_SRC_ALPHA,
                emitter->blend == ParticleBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloats));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace tv
