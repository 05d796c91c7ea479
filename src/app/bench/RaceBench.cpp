/*
 * Measures how fast a full race runs without drawing, next to the same cars in a bare physics
 * world. The game is first played past the start with the autopilot engaged; only then are its
 * world and cars mirrored, so both runs begin from one state with the cars released. Each side is
 * then timed over the same number of ticks, and only the game's own rate decides the exit status.
 */
#include "app/bench/RaceBench.h"

#include <filesystem>
#include <iomanip>
#include <random>

#include "app/GameSetup.h"
#include "app/bench/BareMirror.h"
#include "content/SceneCatalog.h"
#include "core/LevelDataRaceModeScript.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

namespace {

using namespace bench;

constexpr int kLevel = 20;              // five opponents
// At 0.02 s a tick this is 6 s, half a second past the release.
constexpr int kStartTicks = 300;        // the start lights release the cars at 5.5 s
constexpr double kSimulatedGoal = 300;  // simulated s per CPU s

std::vector<Vector3> Points(const WaypointContainer* route) {
  std::vector<Vector3> points;
  // A car without a route yields an empty list.
  if (route)
    for (auto& p : route->waypoints) points.push_back(p->position());
  return points;
}

}  // namespace

int RaceBench(std::ostream& out) {
  BenchGame run("SecondMode");
  std::unique_ptr<Engine>& engine = run.engine;
  // Again, now that the store is open, on the level with the most opponents.
  KeyValueStore::SetInt("CurrentLevel", kLevel);
  SceneManager::LoadScene("SecondMode");
  for (int i = 0; i < 2; ++i) engine->Frame(kTick);
  // The cars and the course: the HUD and the music are not what is measured.
  for (const char* extra : {"Canvas", "Audio"})
    if (GameObject* o = GameObject::Find(extra)) o->SetActive(false);
  auto* plan = static_cast<AutopilotPlan*>(engine->world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
  plan->Engage(true);
  for (int i = 0; i < kStartTicks; ++i) engine->Frame(kTick);
  std::vector<CarController*> cars = Cars(engine->world());

  // The copy has to be taken before the game is timed, since timing moves the game's cars on.
  BareVehicleWorld bare;
  Mirror(engine->world(), cars, bare);
  RouteDriver driver;
  driver.speed = 70;
  for (CarController* car : cars) {
    auto* ai = car->gameObject().GetComponent<AIDriver>();
    // Every car adds one entry to both lists, an empty route and index 0 if it has no AI driver,
    // so that position i means the same car in routes, next and cars.
    driver.routes.push_back(Points(ai ? ai->waypointsContainer.get() : nullptr));
    driver.next.push_back(ai ? ai->currentWaypoint : 0);
  }

  double game = TimeTicks([&] { engine->Frame(kTick); });
  double bareCost = TimeTicks([&] {
    // Steering belongs to the timed work here, as the game's frame also includes its drivers.
    driver.Drive(bare);
    bare.Step(static_cast<float>(kTick));
  });
  int opponents = RaceModeIGM::instance ? static_cast<int>(RaceModeIGM::instance->AICar.size()) : 0;

  double simulated = kTimedTicks * kTick;
  // For example, 60 simulated s that took 0.15 CPU s give 400, which meets the goal of 300.
  double perCpu = simulated / game;
  out << std::fixed << std::setprecision(1) << "race: level " << kLevel << ", the player and "
      << opponents << " opponents, " << simulated << " s at " << std::setprecision(2) << kTick
      << " s ticks\n"
      << std::setprecision(1) << "  game frames:  " << perCpu << " simulated s per CPU s ("
      << game / kTimedTicks * 1e6 << " us a tick; goal " << kSimulatedGoal << ")\n"
      << "  bare Bullet:  " << simulated / bareCost << " simulated s per CPU s ("
      << bareCost / kTimedTicks * 1e6 << " us a tick)\n"
      << std::setprecision(2) << "  cost ratio:   " << game / bareCost << "\n";
  return perCpu >= kSimulatedGoal ? 0 : 1;
}

}  // namespace tv
