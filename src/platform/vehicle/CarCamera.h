#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

// The third-person camera behind the player's car. It keeps `distance` behind and `height`
// above its target, both grown with the car's size (a monster truck is watched from further
// back), swings after the car's motion rather than its nose, looks ahead along that motion,
// rises while the road falls away in front (over a crest, in the air) and never ends up behind
// or inside the fixed world: it casts from the car to where it wants to be and stops short of
// what it meets. Switched off, it leaves the camera where it is for others to move (intro
// flights, finish views); switched on again, it carries on from wherever they left it.
class CarCamera : public Behaviour {
 public:
  static Ref<CarCamera> instance;  // the latest camera to wake

  Ref<Transform> target;
  float distance = 6;         // m behind the target, for a car of ordinary size
  float height = 2;           // m above it, likewise
  float heightDamping = 2;    // 1/s, how fast it settles to the height
  float rotationDamping = 3;  // 1/s, how fast it swings behind the target's heading
  float lookHeight = 0.8f;    // m above the target's origin it looks at
  float offsetBack = 0;       // m from the target's origin to where `distance` counts from

  // The target's size against an ordinary car's, 1..1.8: what `distance`, `height`,
  // `lookHeight` and `offsetBack` are multiplied by.
  float sizeScale() const;

  void Awake() override;
  void LateUpdate() override;
  // Puts the camera straight at its resting place behind the target.
  void Snap();
  // A knock felt through the camera: `strength` 0..1 shakes it by up to a few centimetres,
  // dying away within half a second. A weaker knock during a stronger one changes nothing.
  void Shake(float strength);
  float shaking() const { return shake_; }  // m, the shake's size now

 private:
  struct Aim {
    Vector3 pivot;  // what it looks at, and casts from
    Vector3 want;   // where it would be with nothing in the way
  };
  Vector3 MotionOf(const Transform& car) const;
  // Where it looks from and would stand: `heading` degrees behind the car, at height `y`.
  Aim AimAt(const Transform& car, float heading, float y, float scale);
  void Place(const Aim& aim);

  mutable Transform* measured_ = nullptr;  // the target `scale_` was measured on
  mutable float scale_ = 1;
  Vector3 free_;          // where it would stand with nothing in the way
  Vector3 placed_;        // where it put itself last; anything else means someone moved it
  Vector3 ahead_;         // m, the smoothed look-ahead along the motion
  float shake_ = 0;       // m
  float shakeClock_ = 0;  // s, drives the wobble
};

}  // namespace tv
