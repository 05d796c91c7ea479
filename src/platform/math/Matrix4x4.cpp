/*
 * Builds and combines 4x4 transforms for column vectors, so in a product the right-hand matrix
 * acts first. Translate, Scale, Rotate and Ortho overwrite cells of an identity matrix, while
 * Perspective fills a zero one. Points and directions share the four-component product and differ
 * in the w they feed in and in what they do with the w that comes out.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace tv {

Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 r;
  r.m.fill(0);
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  Matrix4x4 r;
  // The columns of a rotation matrix are the turned axes, so rotating each axis by q gives all
  // nine cells.
  Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
  r(0, 0) = x.x, r(1, 0) = x.y, r(2, 0) = x.z;
  r(0, 1) = y.x, r(1, 1) = y.y, r(2, 1) = y.z;
  r(0, 2) = z.x, r(1, 2) = z.y, r(2, 2) = z.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  // Scale acts first and translation last: with scale 2, no rotation and t = (5, 0, 0), the point
  // (1, 0, 0) lands at x = 7, not 12.
  return Translate(t) * Rotate(q) * Scale(s);
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float near, float far) {
  // Dividing by 360 halves the angle and turns degrees into radians at once; 90 degrees gives f =
  // 1.
  float f = 1.0f / std::tan(fovY * std::numbers::pi_v<float> / 360.0f);
  Matrix4x4 r = Zero();
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (far + near) / (near - far);
  r(2, 3) = 2 * far * near / (near - far);
  // Puts -z into w for the later divide. With near 1 and far 3, z = -1 gives -1 / 1 = -1 and z =
  // -3 gives 3 / 3 = 1.
  r(3, 2) = -1;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near,
                           float far) {
  Matrix4x4 r;
  r(0, 0) = 2 / (right - left);
  r(1, 1) = 2 / (top - bottom);
  r(2, 2) = -2 / (far - near);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(far + near) / (far - near);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r = Zero();
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
      r(row, c) = sum;
    }
  return r;
}

std::array<float, 4> Matrix4x4::operator*(const std::array<float, 4>& v) const {
  std::array<float, 4> r{};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k)
      r[static_cast<size_t>(row)] += (*this)(row, k) * v[static_cast<size_t>(k)];
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  auto r = *this * std::array<float, 4>{p.x, p.y, p.z, 1};
  // With w almost zero the divide would blow up, so the coordinates are then returned undivided.
  float w = std::abs(r[3]) > 1e-12f ? r[3] : 1.0f;
  return {r[0] / w, r[1] / w, r[2] / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  auto r = *this * std::array<float, 4>{p.x, p.y, p.z, 1};
  return {r[0], r[1], r[2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // A w of 0 cancels the translation column, so a direction is turned and scaled but not moved.
  auto r = *this * std::array<float, 4>{v.x, v.y, v.z, 0};
  return {r[0], r[1], r[2]};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
  return r;
}

// Gauss-Jordan with partial pivoting; a singular matrix gives the zero matrix.
Matrix4x4 Matrix4x4::inverse() const {
  float a[4][8];
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) {
      a[row][c] = (*this)(row, c);
      // The right half starts as the identity and ends as the inverse once the left half has been
      // reduced to the identity.
      a[row][c + 4] = row == c ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int row = c + 1; row < 4; ++row)
      if (std::abs(a[row][c]) > std::abs(a[pivot][c])) pivot = row;
    if (std::abs(a[pivot][c]) < 1e-12f) return Zero();
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    float inv = 1.0f / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int row = 0; row < 4; ++row) {
      if (row == c) continue;
      // Copied first, because the step at k = c overwrites a[row][c] while the rest of the row
      // still needs it.
      float f = a[row][c];
      for (int k = 0; k < 8; ++k) a[row][k] -= f * a[c][k];
    }
  }
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(row, c) = a[row][c + 4];
  return r;
}

}  // namespace tv
