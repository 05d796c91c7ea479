#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

class AIDriver;
class WaypointContainer;

// How the player's car drives itself when asked to (bots, tests, demos): along a route, or at
// a target. Each scene that supports it holds one; a level controller fills it in for the
// level it starts.
class AutopilotPlan : public Behaviour {
 public:
  Ref<GameObject> car;
  Ref<WaypointContainer> route;
  Ref<Transform> chase;              // drives at this instead of the route, when set
  float maximumSpeed = 90;           // km/h
  float nextWaypointPassRadius = 6;  // m
  bool derbyMode = false;            // the driver's derby switch (arenas)

  // Hands the car to an AI driver of its own, or gives it back to the player.
  void Engage(bool on);
  bool engaged() const;

 private:
  Ref<AIDriver> driver_;  // the one this plan put on the car
};

}  // namespace tv
