/*
 * Runs a car as a Bullet raycast vehicle on its rigid body. Each physics tick picks one driver to
 * fill the controls, brings the vehicle in line with the body and the active wheels, then applies
 * the controls and rolls the wheels. The per-frame steps only read the result: one feeds the
 * engine sound, the other poses the wheel models from the springs. `vehicle_` is null while there
 * is no usable body or active wheel, so code that needs wheels checks it first.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/audio/EngineSound.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SimObject.h"

#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/vehicle/CarDriver.h"
#include "platform/vehicle/VehicleDynamics.h"
#include "platform/vehicle/WheelCollider.h"

namespace tv {

namespace {

constexpr float kKmh = 3.6f;  // m/s to km/h
constexpr float kRadToDeg = 57.29578f;

// Wheel rays see solid colliders on layers the car's body collides with, never the car itself.
struct WheelRaycaster : btVehicleRaycaster {
  btDiscreteDynamicsWorld* world;
  const btRigidBody* chassis;
  const PhysicsWorld* physics;

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    const WheelRaycaster* owner = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Objects without contact response can't hold a wheel up, so the ray passes through them.
      if (object == owner->chassis || !object->hasContactResponse()) return false;
      auto* sim = static_cast<const SimObject*>(object->getUserPointer());
      auto* mine = static_cast<const SimObject*>(owner->chassis->getUserPointer());
      // Without a SimObject on both sides there are no layers to compare, so the object is
      // ignored.
      if (!sim || !mine) return false;
      // What this car's own body carries is not ground for its wheels.
      if (sim->carrier && sim->carrier == mine->body) return false;
      return owner->physics->LayersCollide(sim->layer, mine->layer);
    }
  };

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Callback cb(from, to);
    cb.owner = this;
    return CastWheelRay(*world, cb, result);
  }
};

// One shared set for cars without a tuning; being static, the reference `tune()` returns stays
// valid.
const CarTuning& DefaultTuning() {
  static const CarTuning tuning;
  return tuning;
}

}  // namespace

// The Bullet vehicle keeps a raw pointer to `raycaster`, so both live in one heap object that
// never moves, and `raycaster` is declared first to be destroyed last.
struct CarController::Vehicle {
  WheelRaycaster raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btRaycastVehicle> vehicle;
  btDiscreteDynamicsWorld* world = nullptr;
  uint64_t serial = 0;
  // With only the front right wheel inactive this reads {0, -1, 1, 2}.
  std::array<int, 4> slot{-1, -1, -1, -1};  // collider slot -> Bullet wheel index
  unsigned mask = 0;                        // which slots were active when built

  // The world holds a raw pointer to the vehicle, so it must let go before the vehicle is freed.
  ~Vehicle() {
    if (world && vehicle) world->removeVehicle(vehicle.get());
  }
};

// Defined here because destroying `vehicle_` needs the complete Vehicle type.
CarController::CarController() = default;
CarController::~CarController() = default;

const CarTuning& CarController::tune() const {
  return tuning ? *tuning : DefaultTuning();
}

void CarController::Awake() {
  body_ = gameObject().GetComponent<Rigidbody>();
  if (body_) {
    body_->mass = tune().mass;
    body_->centerOfMass = {0, tune().centerOfMassHeight, 0};
  }
}

void CarController::OnDisable() {
  vehicle_.reset();
}

float CarController::speed() const {
  return body_ ? body_->velocity().magnitude() * kKmh : 0;
}

float CarController::forwardSpeed() const {
  return body_ ? Vector3::Dot(body_->velocity(), transform().forward()) * kKmh : 0;
}

int CarController::groundedWheels() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->vehicle->getNumWheels(); ++i)
    n += vehicle_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

// Keeps, drops or rebuilds `vehicle_` so that it matches the current simulated body and set of
// active wheels.
void CarController::EnsureVehicle() {
  if (!body_ || !body_->isActiveAndEnabled()) {
    vehicle_.reset();
    return;
  }
  PhysicsWorld& physics = Engine::Current().physics();
  SimObject* sim = physics.ReadySimOf(*body_);
  unsigned mask = 0;
  // One bit per active slot: front wheels only give 0b0011, all four 0b1111.
  for (size_t i = 0; i < wheelColliders.size() && i < 4; ++i)
    if (GameObject* w = wheelColliders[i].get(); w && w->activeInHierarchy()) mask |= 1u << i;
  if (!sim || mask == 0) {
    vehicle_.reset();
    return;
  }
  // Same body and same wheels: keeping the vehicle keeps its spring state from tick to tick.
  if (vehicle_ && vehicle_->serial == sim->serial && vehicle_->mask == mask) return;

  vehicle_.reset();
  const CarTuning& t = tune();
  auto v = std::make_unique<Vehicle>();
  v->world = &physics.dynamics();
  v->serial = sim->serial;
  v->mask = mask;
  v->raycaster.world = v->world;
  v->raycaster.chassis = sim->rb.get();
  v->raycaster.physics = &physics;
  v->tuning = VehicleTuning(t);
  v->vehicle = std::make_unique<btRaycastVehicle>(v->tuning, sim->rb.get(), &v->raycaster);
  // Axis indices: x is right, y up, z forward.
  v->vehicle->setCoordinateSystem(0, 1, 2);
  Vector3 com = body_->centerOfMass;
  for (size_t i = 0; i < 4; ++i) {
    if (!(mask & (1u << i))) continue;
    GameObject& w = *wheelColliders[i];
    // Bullet places the chassis origin at the centre of mass, so a mount 0.1 m up with the centre
    // at -0.35 becomes 0.45. LateUpdate adds the centre back.
    Vector3 mount = transform().InverseTransformPoint(w.transform().position()) - com;
    auto* marker = w.GetComponent<WheelCollider>();
    // Without a marker the first two slots, the front pair, steer.
    bool front = marker ? marker->steers : i < 2;
    AddWheel(*v->vehicle, v->tuning, t, mount, front);
    v->slot[i] = v->vehicle->getNumWheels() - 1;
  }
  v->world->addVehicle(v->vehicle.get());
  vehicle_ = std::move(v);
}

void CarController::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  // The drivers on the car are looked up again only when its behaviours change.
  const auto& behaviours = gameObject().behaviours();
  if (behaviours.size() != driversSeen_) {
    driversSeen_ = behaviours.size();
    drivers_.clear();
    for (auto& b : behaviours)
      if (auto* d = dynamic_cast<CarDriver*>(b.get())) drivers_.emplace_back(d);
  }
  CarDriver* driver = nullptr;
  for (auto& ref : drivers_)
    if (CarDriver* d = ref.get(); d && d->isActiveAndEnabled())
      if (!driver || d->priority() > driver->priority()) driver = d;
  if (!canControl) {
    // No throttle, full brake, wheels straight, forward gear. With control on but no driver,
    // `controls` keeps whatever it last held.
    controls = {0, 1, 0, false};
  } else if (driver) {
    driver->Drive(*this, dt);
  }
  EnsureVehicle();
  if (vehicle_) Apply(dt);
}

void CarController::Apply(float dt) {
  const CarTuning& t = tune();
  float fwd = forwardSpeed();
  ApplyControls(*vehicle_->vehicle, t, controls, fwd, dt, steerAngle_);
  // Distance over radius gives radians: 36 km/h is 10 m/s, so a 0.02 s tick with a 0.36 m wheel
  // rolls about 32 degrees. Reversing rolls it backwards.
  float roll = fwd / kKmh * dt / t.wheelRadius * kRadToDeg;
  // Wrapped to stay within one turn either way, so the float keeps its precision on long drives.
  for (float& s : spin_) s = std::fmod(s + roll, 360.0f);
}

void CarController::Update() {
  // The engine note, when the car has one, follows the road speed and the pedal.
  if (auto* sound = gameObject().GetComponent<EngineSound>()) {
    // Reversing counts as speed too; 75 km/h with a top speed of 150 gives 0.5.
    sound->speed = std::clamp(std::fabs(forwardSpeed()) / tune().topSpeed, 0.0f, 1.0f);
    sound->throttle = canControl && vehicle_ ? controls.throttle : 0;
  }
}

void CarController::LateUpdate() {
  if (!vehicle_) return;
  btRaycastVehicle& car = *vehicle_->vehicle;
  Transform& frame = transform();
  Vector3 com = body_ ? body_->centerOfMass : Vector3::zero();
  for (size_t i = 0; i < 4 && i < wheelModels.size(); ++i) {
    Transform* model = wheelModels[i].get();
    int index = vehicle_->slot[i];
    if (!model || index < 0) continue;
    // The hub in the car's own frame, from the spring's length now: Bullet's own wheel poses date
    // from the start of the tick.
    const btWheelInfo& info = car.getWheelInfo(index);
    Vector3 hub = FromBt(info.m_chassisConnectionPointCS +
                         info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength) +
                  com;
    float steer = info.m_bIsFrontWheel ? steerAngle_ : 0;
    // The right-hand rotation acts first: the wheel rolls about its axle, then the rolled wheel is
    // steered.
    Quaternion turn = Quaternion::AngleAxis(steer, Vector3::up()) *
                      Quaternion::AngleAxis(spin_[i], Vector3::right());
    // A direct child can take the car-frame pose as it is; any other parent needs it converted to
    // world space.
    if (model->parent() == &frame) {
      model->localPosition = hub;
      model->localRotation = turn;
    } else {
      model->SetPosition(frame.TransformPoint(hub));
      model->SetRotation(frame.rotation() * turn);
    }
  }
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<CarController>("CarController")
        .Field("tuning", &CarController::tuning)
        .Field("wheelColliders", &CarController::wheelColliders)
        .Field("wheelModels", &CarController::wheelModels)
        .Field("canControl", &CarController::canControl)
        .Getter("speed", &CarController::speed)
        .Getter("forwardSpeed", &CarController::forwardSpeed)
        .Getter("direction", &CarController::direction)
        .Getter("steerAngle", &CarController::steerAngle)
        .Getter("groundedWheels", &CarController::groundedWheels);
}  // namespace

}  // namespace tv
