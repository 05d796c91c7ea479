#pragma once

#include <epoxy/gl.h>

#include "platform/math/Matrix4x4.h"

namespace tv {

// The sun's depth picture over a square around the camera's view, re-fitted every frame and
// snapped to whole texels so that shadow edges hold still while the camera moves.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map for drawing depth: `resolution` texels square, covering `distance` metres
  // ahead of `eye` along `forward`, lit along `sunForward`. Returns world -> light clip.
  Matrix4x4 Begin(int resolution, Vector3 eye, Vector3 forward, Vector3 sunForward, float distance);
  // World -> shadow-map texture coordinates and depth (0..1), for the surface shader.
  const Matrix4x4& lookup() const { return lookup_; }
  GLuint texture() const { return texture_; }
  float texel() const { return resolution_ > 0 ? 1.0f / resolution_ : 0; }
  // Metres from the near to the far end of the map's depth.
  float depthRange() const { return depthRange_; }
  // The width of one texel across the sun's view, in metres.
  float texelMetres() const { return texelMetres_; }

 private:
  void Allocate(int resolution);

  GLuint fbo_ = 0, texture_ = 0;
  int resolution_ = 0;
  float depthRange_ = 1;
  float texelMetres_ = 0;
  Matrix4x4 lookup_;
};

}  // namespace tv
