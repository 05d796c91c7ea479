#pragma once

#include "platform/math/Matrix4x4.h"

namespace tv {

// How large a thing looks through one camera. Detail a few pixels across is not worth a draw
// (every draw costs a software rasteriser its set-up whatever it covers), and a caster that
// small throws a shadow of a few blurred texels.
class ScreenSize {
 public:
  // `projection` the camera's (perspective or orthographic), `pixelsHigh` its picture's height.
  ScreenSize(const Matrix4x4& projection, int pixelsHigh);

  // Pixels on screen that a sphere's radius spans, `distance` metres from the eye.
  float Pixels(float radius, float distance) const;
  // Drawn at all: more than a pixel across.
  bool Drawn(float radius, float distance) const { return Pixels(radius, distance) >= kLeastDrawn; }
  // Casts a shadow worth drawing into the sun's map.
  bool CastsShadow(float radius, float distance) const {
    return Pixels(radius, distance) >= kLeastCaster;
  }

  static constexpr float kLeastDrawn = 0.5f, kLeastCaster = 3;

 private:
  float scale_ = 0;  // pixels per metre at one metre (perspective) or at any distance
  bool perspective_ = true;
};

}  // namespace tv
