#pragma once

#include <memory>
#include <string>

#include "platform/reflect/Codec.h"

namespace tv {

// How a car drives: data, separate from the car's running state. One base set of values, and
// each car model changes some of them (data/cars/).
struct CarTuning {
  std::string name;
  float mass = 1200;                // kg
  float topSpeed = 150;             // km/h
  float reverseSpeed = 35;          // km/h
  float acceleration = 7;           // m/s^2 of push from standstill, falling off toward top speed
  float brake = 12;                 // m/s^2 of deceleration at full brake
  float grip = 1.8f;                // tyre friction coefficient
  float steering = 34;              // degrees of front-wheel lock at standstill
  float highSpeedSteering = 0.35f;  // share of the lock left at top speed, 0..1
  float wheelRadius = 0.36f;        // m
  float suspensionRest = 0.3f;      // m of spring below the wheel mounts
  float suspensionTravel = 0.25f;   // m the spring may compress
  float suspensionStiffness = 32;   // per unit of chassis mass, 1/s^2
  float suspensionDamping = 4.4f;   // while extending
  float suspensionCompression = 2.6f;  // while compressing
  float rollInfluence = 0.08f;         // 0 no body roll from cornering .. 1 full
  float centerOfMassHeight = -0.35f;   // m from the body origin; low keeps cars on their wheels
};

// Scene data names a tuning by its car model ("Car_3").
template <>
struct AssetTraits<CarTuning> {
  static constexpr bool defined = true;
  static std::shared_ptr<CarTuning> Load(const std::string& name);
  static std::string Name(const CarTuning& tuning) { return tuning.name; }
};

}  // namespace tv
