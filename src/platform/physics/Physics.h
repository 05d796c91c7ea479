#pragma once

#include <cstdint>

#include "platform/physics/PhysicsWorld.h"

namespace tv {

// What behaviours call: the running game's physics settings and queries.
struct Physics {
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask = ~0u, bool staticOnly = false);
  static Vector3 gravity();
  static void SetGravity(Vector3 g);
};

}  // namespace tv
