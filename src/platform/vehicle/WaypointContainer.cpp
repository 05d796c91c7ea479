/*
 * Fills a route from the object's children when the scene gave none, and looks points up by a
 * wrapping index.
 */
#include "platform/vehicle/WaypointContainer.h"

#include "platform/reflect/Reflect.h"

namespace tv {

void WaypointContainer::Awake() {
  if (!waypoints.empty()) return;
  for (Transform* child : transform().children()) waypoints.emplace_back(child);
}

Transform* WaypointContainer::At(int index) const {
  if (waypoints.empty()) return nullptr;
  int n = count();
  // The second modulo handles negative indices: with 5 points, -1 gives (-1 + 5) % 5 = 4, and 5
  // gives 0.
  return waypoints[static_cast<size_t>(((index % n) + n) % n)].get();
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<WaypointContainer>("WaypointContainer")
                                           .Field("waypoints", &WaypointContainer::waypoints)
                                           .Getter("count", &WaypointContainer::count);
}  // namespace

}  // namespace tv
