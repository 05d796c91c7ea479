#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace tv {

// A 4x4 matrix stored column by column (m[column * 4 + row]), as OpenGL reads it. Cameras look
// down their -Z axis in camera space; clip space runs -1..1 in depth.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Zero();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
  // fovY in degrees; near and far > 0.
  static Matrix4x4 Perspective(float fovY, float aspect, float near, float far);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);

  float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  // x, y, z, w
  std::array<float, 4> operator*(const std::array<float, 4>& v) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
};

}  // namespace tv
