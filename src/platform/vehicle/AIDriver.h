#pragma once

#include "platform/core/Transform.h"
#include "platform/reflect/EnumNames.h"
#include "platform/vehicle/CarDriver.h"

namespace tv {

class WaypointContainer;

// What an AI car drives at: the points of its route in turn, or a car it chases.
enum class AIMode { FollowWaypoints, ChaseTarget };

template <>
struct EnumNames<AIMode> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 2> names = {"FollowWaypoints", "ChaseTarget"};
};

// The computer driver of a car: steers for its next waypoint (or its chase target), holds its
// maximum speed, and backs out when it is stuck. In a derby arena it frees itself sooner and
// leaves the out-of-arena volumes to the car's own behaviour; elsewhere such a volume puts the
// car back on its route. A chaser with `backOffAfterHit` reverses away for that long each time
// it hits its target, then comes again, instead of pushing it into a wall.
class AIDriver : public CarDriver {
 public:
  Ref<WaypointContainer> waypointsContainer;
  AIMode mode = AIMode::FollowWaypoints;
  Ref<Transform> targetChase;
  bool derbyMode = false;
  float maximumSpeed = 100;          // km/h
  float nextWaypointPassRadius = 8;  // m, measured on the ground plane
  int currentWaypoint = 0;
  int laps = 0;               // times round the route
  float backOffAfterHit = 0;  // s; 0 keeps pushing
  float backingOff = 0;       // s of backing off left

  // Being stuck: speed at most kStuckSpeed and not moving forward.
  static constexpr float kStuckSpeed = 5;  // km/h
  struct StuckRule {
    float reverseAfter;  // s stuck before backing out
    float forwardAfter;  // s stuck before trying forward again
    float freeSpeed;     // km/h at which it drives forward again at once
  };
  static constexpr StuckRule kDerbyStuck{1, 7, 15};
  static constexpr StuckRule kRoadStuck{10, 18, 25};
  float stuckTime = 0;  // s
  bool reversing = false;

  Transform* currentWaypointTransform() const;
  Ref<Transform> currentWaypointRef() const { return currentWaypointTransform(); }
  // Puts the car back, at rest, on the last waypoint it passed (its start before any).
  void ResetToRoute();

  int priority() const override { return 1; }
  void Drive(CarController& car, float dt) override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  // The fastest the bends of the route just ahead allow, km/h.
  float CornerSpeed(const CarController& car) const;

  Vector3 startPosition_;
  Quaternion startRotation_;
  bool passedAny_ = false;
};

}  // namespace tv
