#include "app/bench/PhysicsBench.h"

#include <time.h>

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <random>

#include "app/GameSetup.h"
#include "content/SceneCatalog.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Prefab.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/BareVehicleWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"
#include "platform/vehicle/WheelCollider.h"

namespace tv {

namespace {

constexpr double kTick = 0.02;
constexpr int kWarmUpTicks = 100;
constexpr int kTimedTicks = 3000;  // a minute of play
constexpr double kLimit = 1.3;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class F>
double TimeTicks(F&& tick) {
  for (int i = 0; i < kWarmUpTicks; ++i) tick();
  double start = ThreadCpuSeconds();
  for (int i = 0; i < kTimedTicks; ++i) tick();
  return ThreadCpuSeconds() - start;
}

std::vector<GameObject*> All(World& world) {
  std::vector<GameObject*> out;
  world.FindInSceneOrder([&](GameObject& o) {
    out.push_back(&o);
    return false;
  });
  return out;
}

// The Sandbox's three drivers, the player's car on the autopilot, the parked car and two more
// on the loop.
std::vector<CarController*> SixAiCars(Engine& engine, WaypointContainer& loop) {
  auto* plan = static_cast<AutopilotPlan*>(engine.world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
  plan->Engage(true);
  auto drive = [&](GameObject& car, int from) {
    auto* ai = car.AddComponent<AIDriver>();
    ai->waypointsContainer = &loop;
    ai->currentWaypoint = from;
    ai->maximumSpeed = 65;
  };
  drive(*GameObject::Find("ParkedCar"), 2);
  for (auto [model, point] : {std::pair{"cars/Car_7", 1}, std::pair{"cars/Car_11", 5}}) {
    Transform* at = loop.At(point);
    drive(*Instantiate(*AssetTraits<Prefab>::Load(model), at->position() + Vector3{0, 1.2f, 0},
                       Quaternion::identity()),
          point + 1);
  }
  engine.Settle();
  std::vector<CarController*> cars;
  for (GameObject* o : All(engine.world()))
    if (auto* c = o->GetComponent<CarController>()) cars.push_back(c);
  return cars;
}

// The same arena and cars, as they stand now, for the bare world.
void Mirror(World& world, const std::vector<CarController*>& cars, BareVehicleWorld& bare) {
  for (GameObject* o : All(world))
    for (auto& b : o->behaviours())
      if (auto* box = dynamic_cast<BoxCollider*>(b.get());
          box && !box->isTrigger && !box->attachedRigidbody()) {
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

// Round the loop, as the AI driver does, for the bare cars.
struct LoopDriver {
  std::vector<Vector3> points;
  std::vector<int> next;
  void Drive(BareVehicleWorld& bare) {
    for (int car = 0; car < bare.carCount(); ++car) {
      int& index = next[static_cast<size_t>(car)];
      Vector3 position = bare.position(car);
      Vector3 to = points[static_cast<size_t>(index)] - position;
      if (std::hypot(to.x, to.z) < 8) index = (index + 1) % static_cast<int>(points.size());
      Vector3 local = bare.rotation(car).inverse() * to;
      CarControls c;
      c.steer = std::clamp(std::atan2(local.x, local.z) * 1.7f, -1.0f, 1.0f);
      c.throttle = bare.forwardKmh(car) < 65 ? 1.0f : 0.0f;
      bare.Drive(car, c);
    }
  }
};

}  // namespace

int PhysicsBench(std::ostream& out) {
  auto catalog = SceneCatalog::Load(FindDataRoot());
  auto saveDir = std::filesystem::temp_directory_path() /
                 ("tarvelo-bench-" + std::to_string(std::random_device{}()));
  EngineConfig config;
  config.saveDir = saveDir;
  config.dataRoot = FindDataRoot();
  auto engine = LaunchGame(std::move(config), *catalog, std::string("Sandbox"));
  auto* loop = GameObject::Find("LoopRoute")->GetComponent<WaypointContainer>();
  // The arena and its cars: the HUD, the ad board and the music are not what is measured.
  for (const char* extra : {"Hud", "AdBoard", "Music"})
    if (GameObject* o = GameObject::Find(extra)) o->SetActive(false);
  std::vector<CarController*> cars = SixAiCars(*engine, *loop);

  BareVehicleWorld bare;
  Mirror(engine->world(), cars, bare);
  LoopDriver driver;
  for (auto& p : loop->waypoints) driver.points.push_back(p->position());
  driver.next.assign(cars.size(), 0);

  double game = TimeTicks([&] { engine->Frame(kTick); });
  double bareCost = TimeTicks([&] {
    driver.Drive(bare);
    bare.Step(static_cast<float>(kTick));
  });
  engine.reset();
  std::filesystem::remove_all(saveDir);

  double simulated = kTimedTicks * kTick;
  double ratio = game / bareCost;
  out << std::fixed << std::setprecision(1) << "physics: " << cars.size()
      << " AI cars in the Sandbox, " << simulated << " s at " << std::setprecision(2) << kTick
      << " s ticks\n"
      << std::setprecision(1) << "  game frames:  " << simulated / game
      << " simulated s per CPU s (" << std::setprecision(1) << game / kTimedTicks * 1e6
      << " us a tick)\n"
      << "  bare Bullet:  " << simulated / bareCost << " simulated s per CPU s ("
      << bareCost / kTimedTicks * 1e6 << " us a tick)\n"
      << std::setprecision(2) << "  cost ratio:   " << ratio << " (limit " << kLimit << ")\n";
  return ratio <= kLimit ? 0 : 1;
}

}  // namespace tv
