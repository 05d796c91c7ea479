#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math/Vector3.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarTuning.h"

// How a tuning and a tick's controls become Bullet's raycast vehicle and its forces; shared by
// the car controller and the bare reference world it is measured against. Bullet inside:
// platform sources only.
namespace tv {

btRaycastVehicle::btVehicleTuning VehicleTuning(const CarTuning& t);
// A wheel ray from `from` to `to` with the precise ray test (the default one loses centimetres
// on big boxes, a 2 km floor); `ray` decides what it may hit. The body hit, for the vehicle.
void* CastWheelRay(btCollisionWorld& world, btCollisionWorld::ClosestRayResultCallback& ray,
                   btVehicleRaycaster::btVehicleRaycasterResult& result);
// A wheel with its suspension mount at `mount`, in the chassis body's frame.
void AddWheel(btRaycastVehicle& vehicle, const btRaycastVehicle::btVehicleTuning& tuning,
              const CarTuning& t, Vector3 mount, bool front);
// Engine, brakes and steering for one tick; `steerAngle` (degrees) turns toward the wanted lock
// at a steady rate. `forwardKmh` is the car's speed along its nose.
void ApplyControls(btRaycastVehicle& vehicle, const CarTuning& t, const CarControls& controls,
                   float forwardKmh, float dt, float& steerAngle);

}  // namespace tv
