#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "platform/math/Matrix4x4.h"
#include "platform/render/gl/GlProgram.h"

namespace tv {

class Camera;
class Graphics;

// Draws every live particle emitter as camera-facing soft discs, after the transparent
// surfaces: depth-tested against the scene but writing no depth, alpha-blended or added by each
// emitter's blend. Needs a current GL context.
class GlParticles {
 public:
  GlParticles();
  ~GlParticles();
  GlParticles(const GlParticles&) = delete;
  GlParticles& operator=(const GlParticles&) = delete;

  void Draw(Graphics& graphics, const Camera& camera, const Matrix4x4& viewProj);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;
};

}  // namespace tv
