/*
 * Forwards each static call to the physics world of whichever engine is current at the moment of
 * the call. Nothing is cached here, so a current engine must exist, and the settings live and die
 * with that engine's world.
 */
#include "platform/physics/Physics.h"

#include "platform/app/Engine.h"

namespace tv {

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  Engine::Current().physics().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return Engine::Current().physics().GetIgnoreLayerCollision(a, b);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, bool staticOnly) {
  return Engine::Current().physics().Raycast(origin, direction, maxDistance, hit, layerMask,
                                             staticOnly);
}
Vector3 Physics::gravity() {
  return Engine::Current().physics().gravity();
}
void Physics::SetGravity(Vector3 g) {
  Engine::Current().physics().SetGravity(g);
}

}  // namespace tv
