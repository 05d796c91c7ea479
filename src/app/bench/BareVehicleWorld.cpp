/*
 * Runs static boxes and raycast cars directly on a Bullet world. AddStaticBox and AddCar build the
 * scene, Drive stores a car's controls, and Step applies them all and advances the world once.
 * Bullet puts a body's origin at its centre of mass while callers use the car's own frame, so
 * AddCar shifts everything by centerOfMass and position() shifts it back. Cars are known by the
 * index AddCar returns.
 */
#include "app/bench/BareVehicleWorld.h"

#include "platform/physics/SimObject.h"
#include "platform/vehicle/VehicleDynamics.h"

namespace tv {

namespace {
// Bullet's own wheel rays, as the game's cars cast them with the car's own body left out, so
// that both worlds do the same work.
struct Raycaster : btVehicleRaycaster {
  btDynamicsWorld* world = nullptr;
  const btCollisionObject* chassis = nullptr;
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    const btCollisionObject* skip = nullptr;
    // The rays start at the car itself, so without this test a wheel could find its own chassis as
    // the ground. Other objects go through Bullet's usual filter.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != skip && ClosestRayResultCallback::needsCollision(proxy);
    }
  };
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Callback cb(from, to);
    cb.skip = chassis;
    return CastWheelRay(*world, cb, result);
  }
};
}  // namespace

// Members are destroyed in reverse order, so the order here matters: cars, bodies and shapes go
// before the world, and the world before the solver, broadphase and dispatcher it points to.
struct BareVehicleWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  // Held by pointer in `cars`, because the vehicle keeps the address of `raycaster`, which must
  // not move when the vector grows.
  struct Car {
    CarSpec spec;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Raycaster raycaster;
    CarControls controls;
    float steerAngle = 0;
  };
  std::vector<std::unique_ptr<Car>> cars;

  // Bullet keeps plain pointers and does not own these objects, so they leave the world while they
  // are still alive.
  ~Bullet() {
    for (auto& car : cars) {
      world.removeVehicle(car->vehicle.get());
      world.removeRigidBody(car->body.get());
    }
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
};

BareVehicleWorld::BareVehicleWorld() : bt_(std::make_unique<Bullet>()) {
  bt_->world.setGravity(btVector3(0, -9.81f, 0));
}

BareVehicleWorld::~BareVehicleWorld() = default;

void BareVehicleWorld::AddStaticBox(Vector3 center, Quaternion rotation, Vector3 size) {
  // Bullet takes half extents: a box 2 m wide is given as 1.
  auto shape = std::make_unique<btBoxShape>(ToBt(size * 0.5f));
  // A mass of 0 makes the body static.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
  auto body = std::make_unique<btRigidBody>(info);
  // Set before the body is added, because Bullet works out its bounds in the broadphase at that
  // moment.
  body->setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
  bt_->world.addRigidBody(body.get());
  // The body points to the shape, so the shape is kept as long as the world. Moving the unique_ptr
  // does not change its address.
  bt_->shapes.push_back(std::move(shape));
  bt_->bodies.push_back(std::move(body));
}

int BareVehicleWorld::AddCar(const CarSpec& spec) {
  auto car = std::make_unique<Bullet::Car>();
  car->spec = spec;
  car->shape = std::make_unique<btCompoundShape>();
  for (const Box& box : spec.body) {
    bt_->shapes.push_back(std::make_unique<btBoxShape>(ToBt(box.size * 0.5f)));
    // Boxes are placed from the centre of mass: one at height 0.5 with the centre at 0.3 goes in
    // at 0.2.
    car->shape->addChildShape(btTransform(ToBt(box.rotation), ToBt(box.center - spec.centerOfMass)),
                              bt_->shapes.back().get());
  }
  btVector3 inertia;
  car->shape->calculateLocalInertia(spec.tuning.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(spec.tuning.mass, nullptr, car->shape.get(),
                                                inertia);
  car->body = std::make_unique<btRigidBody>(info);
  // The body's origin is the centre of mass, so the car's position is moved by that offset, turned
  // with the car.
  car->body->setWorldTransform(
      btTransform(ToBt(spec.rotation), ToBt(spec.position + spec.rotation * spec.centerOfMass)));
  // Keeps Bullet from putting a standing car to sleep, where it would not answer new controls.
  car->body->setActivationState(DISABLE_DEACTIVATION);
  bt_->world.addRigidBody(car->body.get());
  car->tuning = VehicleTuning(spec.tuning);
  car->raycaster.world = &bt_->world;
  car->raycaster.chassis = car->body.get();
  car->vehicle = std::make_unique<btRaycastVehicle>(car->tuning, car->body.get(), &car->raycaster);
  // Right, up and forward are the x, y and z axes.
  car->vehicle->setCoordinateSystem(0, 1, 2);
  for (auto& [mount, steers] : spec.wheels)
    AddWheel(*car->vehicle, car->tuning, spec.tuning, mount - spec.centerOfMass, steers);
  bt_->world.addVehicle(car->vehicle.get());
  bt_->cars.push_back(std::move(car));
  return static_cast<int>(bt_->cars.size()) - 1;
}

// The controls hold until the next call. A bad index, negative ones included, throws
// std::out_of_range, as in the getters below.
void BareVehicleWorld::Drive(int car, const CarControls& controls) {
  bt_->cars.at(static_cast<size_t>(car))->controls = controls;
}

void BareVehicleWorld::Step(float dt) {
  // The speed passed in is the one the last step left, and steerAngle carries each car's steering
  // over from step to step.
  for (auto& car : bt_->cars)
    ApplyControls(*car->vehicle, car->spec.tuning, car->controls,
                  car->vehicle->getCurrentSpeedKmHour(), dt, car->steerAngle);
  // With no substeps allowed, Bullet makes one step of exactly `dt`, with no leftover time and no
  // interpolation.
  bt_->world.stepSimulation(dt, 0, dt);
}

Vector3 BareVehicleWorld::position(int car) const {
  const auto& c = *bt_->cars.at(static_cast<size_t>(car));
  const btTransform& pose = c.body->getWorldTransform();
  // Undoes the shift made in AddCar, using the car's present rotation.
  return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * c.spec.centerOfMass;
}

Quaternion BareVehicleWorld::rotation(int car) const {
  // Needs no correction: the centre of mass offset moves the origin but does not turn it.
  return FromBt(bt_->cars.at(static_cast<size_t>(car))->body->getWorldTransform().getRotation());
}

float BareVehicleWorld::forwardKmh(int car) const {
  // Bullet updates this during a step, so it is 0 before the first one, and negative when the car
  // rolls backwards.
  return bt_->cars.at(static_cast<size_t>(car))->vehicle->getCurrentSpeedKmHour();
}

int BareVehicleWorld::carCount() const {
  return static_cast<int>(bt_->cars.size());
}

}  // namespace tv
