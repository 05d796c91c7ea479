#pragma once

#include "platform/math/Vector3.h"

namespace tv {

// Unit rotation. Euler angles are in degrees, applied z, then x, then y (a yaw-pitch-roll car).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float pitch, float yaw, float roll);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);

  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Vector3 eulerAngles() const;
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace tv
