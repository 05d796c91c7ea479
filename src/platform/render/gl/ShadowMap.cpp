/*
 * Prepares the sun's depth map for a frame. Begin fits an orthographic view from the sun around
 * the area ahead of the eye, has Allocate rebuild the texture if the resolution changed, and
 * clears it. It returns the matrix for drawing casters and keeps the matching lookup matrix, texel
 * size and depth range.
 */
#include "platform/render/gl/ShadowMap.h"

#include <cmath>

namespace tv {

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::Allocate(int resolution) {
  if (resolution == resolution_) return;
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
  resolution_ = resolution;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Sixteen bits keep millimetres over the sun's view and take half the memory of 24, which a
  // software rasteriser stores in 32: a 2048 map is 8 MB of the game's RAM rather than 16.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return a comparison: 1, lit, where the given depth is at most the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // Nothing is attached for colour, so drawing and reading it are turned off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

// With a distance of 50 the square reaches 30 each way from a centre 20 ahead of the eye, and the
// depth range is 120 + 60 = 180.
Matrix4x4 ShadowMap::Begin(int resolution, Vector3 eye, Vector3 forward, Vector3 sunForward,
                           float distance) {
  Allocate(resolution);
  float radius = distance * 0.6f;
  Vector3 flat = Vector3{forward.x, 0, forward.z}.normalized();
  Vector3 centre = eye + flat * (distance * 0.4f);
  Vector3 sun = sunForward.normalized();
  float back = radius * 2 + 60;  // room behind the square for tall casters
  Vector3 from = centre - sun * back;
  Matrix4x4 world = Matrix4x4::Translate(from) * Matrix4x4::Rotate(Quaternion::LookRotation(sun));
  // LookRotation faces +Z, while GL views look down -Z.
  Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * world.inverse();
  // Snap the view to whole texels.
  float texelSize = 2 * radius / static_cast<float>(resolution);
  texelMetres_ = texelSize;
  Vector3 c = view.MultiplyPoint3x4(centre);
  // Without this, shadow edges would shimmer as the camera moves. With texels of 0.05, 1.23
  // becomes 1.25.
  Vector3 snapped{std::round(c.x / texelSize) * texelSize, std::round(c.y / texelSize) * texelSize,
                  c.z};
  view = Matrix4x4::Translate(snapped - c) * view;
  depthRange_ = back + radius * 2;
  Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0, depthRange_);
  Matrix4x4 lightMatrix = projection * view;
  // Maps clip space's -1 to 1 onto the texture's 0 to 1.
  lookup_ =
      Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * lightMatrix;
  // The framebuffer and viewport stay set for the casters, so the caller must restore its own. The
  // clear needs depth writes enabled.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, resolution, resolution);
  glClear(GL_DEPTH_BUFFER_BIT);
  return lightMatrix;
}

}  // namespace tv
