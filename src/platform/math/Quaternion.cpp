/*
 * Makes, combines and applies rotations, and converts them to and from Euler angles in degrees.
 * Euler is built from three AngleAxis turns, and LookRotation and eulerAngles both go through
 * Euler, so they share its axis order and signs. Rotating a vector and taking the inverse both
 * rely on unit length.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <numbers>

namespace tv {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -370 becomes -10 and then 350.
  return r < 0 ? r + 360.0f : r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  return AngleAxis(yaw, Vector3::up()) * AngleAxis(pitch, Vector3::right()) *
         AngleAxis(roll, Vector3::forward());
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // Equals q * v * inverse(q) for a unit quaternion, but takes only two cross products.
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.magnitude() < 1e-6f) return identity();
  float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  // Positive pitch tips forward downwards, hence the minus: looking straight up gives -90. The
  // clamp keeps rounding just past 1 from making asin return NaN.
  float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
  (void)up;
  return Euler(pitch, yaw, 0);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  float wa = 1 - t, wb = t;
  // Nearly equal rotations keep the linear weights, since sin(theta) would be close to zero. This
  // also keeps a dot rounded above 1 away from acos.
  if (dot < 0.9995f) {
    float theta = std::acos(dot);
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float m = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / m, r.y / m, r.z / m, r.w / m};
}

Vector3 Quaternion::eulerAngles() const {
  Vector3 f = *this * Vector3::forward();
  Vector3 u = *this * Vector3::up();
  float yaw = std::atan2(f.x, f.z);
  float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
  // Roll: the up vector's angle around forward, measured against the yaw-pitch frame.
  Quaternion noRoll = Euler(pitch * kRadToDeg, yaw * kRadToDeg, 0);
  // With yaw and pitch undone, a roll of angle r leaves up at (-sin r, cos r, 0), which explains
  // the signs below.
  Vector3 local = noRoll.inverse() * u;
  float roll = std::atan2(-local.x, local.y);
  return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

}  // namespace tv
