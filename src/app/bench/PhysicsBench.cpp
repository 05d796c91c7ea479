/*
 * Compares the cost of the Sandbox's cars in the full game with that of the same cars in a bare
 * Bullet world. The scene is stripped of its extras and filled with AI drivers, then mirrored, and
 * both worlds are ticked in alternating rounds on one thread. The exit status rests on the cost
 * ratio alone, so a slower machine weighs on both sides.
 */
#include "app/bench/PhysicsBench.h"

#include <cmath>
#include <iomanip>

#include "app/GameSetup.h"
#include "app/bench/BenchWorld.h"
#include "content/SceneCatalog.h"
#include "platform/scene/Prefab.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

namespace {

using bench::kTick;
constexpr int kTimedTicks = 3000;  // a minute of play
constexpr double kLimit = 1.25;

// The Sandbox's three drivers, the player's car on the autopilot, the parked car and two more
// on the loop.
std::vector<CarController*> SixAiCars(Engine& engine, WaypointContainer& loop) {
  auto* plan = static_cast<AutopilotPlan*>(engine.world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
  // The autopilot drives the player's car, so the benchmark needs no input.
  plan->Engage(true);
  // The driver keeps a pointer to the loop, which belongs to the scene and lasts as long as the
  // engine.
  auto drive = [&](GameObject& car, int from) {
    auto* ai = car.AddComponent<AIDriver>();
    ai->waypointsContainer = &loop;
    ai->currentWaypoint = from;
    ai->maximumSpeed = 65;
  };
  drive(*GameObject::Find("ParkedCar"), 2);
  // Each new car appears 1.2 above its waypoint and heads for the following one: the car at point
  // 1 starts towards point 2.
  for (auto [model, point] : {std::pair{"cars/Car_7", 1}, std::pair{"cars/Car_11", 5}}) {
    Transform* at = loop.At(point);
    drive(*Instantiate(*AssetTraits<Prefab>::Load(model), at->position() + Vector3{0, 1.2f, 0},
                       Quaternion::identity()),
          point + 1);
  }
  // Settles the added cars and drivers before the scene is searched for its cars.
  engine.Settle();
  return bench::Cars(engine.world());
}

}  // namespace

int PhysicsBench(std::ostream& out) {
  bench::GameRun run(std::string("Sandbox"));
  Engine* engine = run.engine.get();
  auto* loop = GameObject::Find("LoopRoute")->GetComponent<WaypointContainer>();
  // The arena and its cars: the HUD, the ad board and the music are not what is measured.
  for (const char* extra : {"Hud", "AdBoard", "Music"})
    if (GameObject* o = GameObject::Find(extra)) o->SetActive(false);
  std::vector<CarController*> cars = SixAiCars(*engine, *loop);

  BareVehicleWorld bare;
  bench::Mirror(engine->world(), cars, bare);
  // The driver's default of 65 km/h matches the maximumSpeed given to the added AI drivers.
  bench::RouteDriver driver;
  std::vector<Vector3> points;
  for (auto& p : loop->waypoints) points.push_back(p->position());
  // All bare cars share the one loop and head for its first point, wherever they stand.
  driver.routes.assign(cars.size(), points);
  driver.next.assign(cars.size(), 0);

  // The 3000 ticks are split into 10 rounds of 300 for each side.
  auto [game, bareCost] = bench::TimeSideBySide(
      kTimedTicks, [&] { engine->Frame(kTick); },
      [&] {
        driver.Drive(bare);
        bare.Step(static_cast<float>(kTick));
      });
  // The car pointers are not followed after this; only their count is printed.
  run.Stop();

  double simulated = kTimedTicks * kTick;
  // With 0.40 s for the bare world, the game may take up to 0.50 s: 0.50 / 0.40 = 1.25, which
  // still passes.
  double ratio = game / bareCost;
  out << std::fixed << std::setprecision(1) << "physics: " << cars.size()
      << " AI cars in the Sandbox, " << simulated << " s at " << std::setprecision(2) << kTick
      << " s ticks\n"
      << std::setprecision(1) << "  game, " << cars.size() << " cars: " << simulated / game
      << " simulated s per CPU s (" << std::setprecision(1) << game / kTimedTicks * 1e6
      << " us a tick)\n"
      << "  bare Bullet:  " << simulated / bareCost << " simulated s per CPU s ("
      << bareCost / kTimedTicks * 1e6 << " us a tick)\n"
      << std::setprecision(2) << "  cost ratio:   " << ratio << " (limit " << kLimit << ")\n";
  return ratio <= kLimit ? 0 : 1;
}

}  // namespace tv
