#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

// A route: the points an AI car drives through, in order, and round again.
class WaypointContainer : public Behaviour {
 public:
  // Given in the scene, or else this object's children in order.
  std::vector<Ref<Transform>> waypoints;

  void Awake() override;
  int count() const { return static_cast<int>(waypoints.size()); }
  // The point at `index`, wrapped into the route; null for an empty route.
  Transform* At(int index) const;
};

}  // namespace tv
