/*
 * Launches the game for a benchmark, reads CPU time, and builds and steers a bare Bullet copy of
 * the running world. A caller starts a GameRun, collects its cars with Cars, hands them to Mirror
 * to fill a BareVehicleWorld, then calls RouteDriver::Drive before each step of that copy. The
 * copy is a snapshot: Mirror links nothing back to the game.
 */
#include "app/bench/BenchWorld.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "app/GameSetup.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace tv::bench {

// Counts the calling thread's processor time only: waiting costs nothing here, and neither does
// work done on other threads.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

EngineConfig ScreenConfig(const std::filesystem::path& saveDir, int width, int height) {
  EngineConfig config;
  config.saveDir = saveDir;
  config.dataRoot = FindDataRoot();
  config.device.screenWidth = width;
  config.device.screenHeight = height;
  return config;
}

// `adjust` runs after the folders are filled in, so it can override them, and before the config is
// moved into the launch.
GameRun::GameRun(const std::optional<std::string>& scene,
                 const std::function<void(EngineConfig&)>& adjust)
    : catalog(SceneCatalog::Load(FindDataRoot())) {
  EngineConfig config;
  config.saveDir = saveDir.path();
  config.dataRoot = FindDataRoot();
  if (adjust) adjust(config);
  engine = LaunchGame(std::move(config), *catalog, scene);
}

void GameRun::Stop() {
  engine.reset();
}

GameRun::~GameRun() {
  Stop();
}

namespace {
std::vector<GameObject*> All(World& world) {
  std::vector<GameObject*> out;
  world.FindInSceneOrder([&](GameObject& o) {
    out.push_back(&o);
    // False keeps the search going, so the walk takes in the whole scene.
    return false;
  });
  return out;
}
}  // namespace

std::vector<CarController*> Cars(World& world) {
  std::vector<CarController*> cars;
  for (GameObject* o : All(world))
    if (auto* c = o->GetComponent<CarController>()) cars.push_back(c);
  return cars;
}

void Mirror(World& world, const std::vector<CarController*>& cars, BareVehicleWorld& bare) {
  // Triggers, inactive boxes and boxes attached to a rigidbody are left out, which leaves the
  // fixed scenery.
  for (GameObject* o : All(world))
    for (auto& b : o->behaviours())
      if (auto* box = dynamic_cast<BoxCollider*>(b.get());
          box && box->isActiveAndEnabled() && !box->isTrigger && !box->attachedRigidbody()) {
        Transform& t = o->transform();
        bare.AddStaticBox(t.TransformPoint(box->center), t.rotation(),
                          Vector3::Scale(box->size, t.lossyScale()));
      }
  for (CarController* car : cars) {
    Transform& frame = car->transform();
    BareVehicleWorld::CarSpec spec;
    spec.position = frame.position();
    spec.rotation = frame.rotation();
    spec.tuning = car->tune();
    spec.centerOfMass = car->gameObject().GetComponent<Rigidbody>()->centerOfMass;
    for (Transform* child : frame.children())
      if (auto* box = child->gameObject().GetComponent<BoxCollider>())
        spec.body.push_back({frame.InverseTransformPoint(child->TransformPoint(box->center)),
                             frame.rotation().inverse() * child->rotation(),
                             Vector3::Scale(box->size, child->lossyScale())});
    for (auto& wheel : car->wheelColliders)
      spec.wheels.emplace_back(frame.InverseTransformPoint(wheel->transform().position()),
                               wheel->GetComponent<WheelCollider>()->steers);
    bare.AddCar(spec);
  }
}

void RouteDriver::Drive(BareVehicleWorld& bare) {
  for (int car = 0; car < bare.carCount(); ++car) {
    // `routes` and `next` need an entry for each bare car; a car with an empty route gets no
    // controls.
    const auto& points = routes[static_cast<size_t>(car)];
    if (points.empty()) continue;
    int& index = next[static_cast<size_t>(car)];
    Vector3 position = bare.position(car);
    Vector3 to = points[static_cast<size_t>(index)] - position;
    // Height is ignored in the distance. The steering below still aims at the point just reached;
    // the new one counts from the next call.
    if (std::hypot(to.x, to.z) < 8) index = (index + 1) % static_cast<int>(points.size());
    Vector3 local = bare.rotation(car).inverse() * to;
    CarControls c;
    // The angle runs from the car's local z axis towards x; with the 1.7 gain, steering is full
    // from 1/1.7 = 0.59 rad, about 34 degrees.
    c.steer = std::clamp(std::atan2(local.x, local.z) * 1.7f, -1.0f, 1.0f);
    c.throttle = bare.forwardKmh(car) < kmh ? 1.0f : 0.0f;
    bare.Drive(car, c);
  }
}

}  // namespace tv::bench
