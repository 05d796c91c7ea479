/*
 * Times the derby arena as the whole game runs it, then times a bare Bullet copy of the same cars,
 * and prints both rates and their ratio. The game is first played through its countdown, so the
 * copy starts from the cars' positions at that moment. The exit status depends on the game's own
 * rate, not on the ratio.
 */
#include "app/bench/DerbyBench.h"

#include <iomanip>

#include "app/GameSetup.h"
#include "app/bench/BenchWorld.h"
#include "core/GameManager.h"
#include "core/LevelDataDerbyModeScript.h"
#include "modes/derby/DerbyModeIGM.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/AutopilotPlan.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointContainer.h"

namespace tv {

namespace {

using bench::kTick;
constexpr int kArena = 5;
constexpr int kCountdownTicks = 260;  // the start's countdown, before anything is timed
constexpr int kTimedTicks = 2000;     // 40 s of play: the autopilot has not won yet
constexpr double kGoal = 325;         // simulated s per CPU s

// A null route, or one without a WaypointContainer, gives an empty list, which RouteDriver skips.
std::vector<Vector3> Points(const Ref<GameObject>& route) {
  std::vector<Vector3> points;
  if (auto* container = route ? route->GetComponent<WaypointContainer>() : nullptr)
    for (auto& p : container->waypoints) points.push_back(p->position());
  return points;
}

}  // namespace

int DerbyBench(std::ostream& out) {
  bench::GameRun run;
  Engine* engine = run.engine.get();
  // The level is stored before the scene loads, so that the arena finds it when it opens.
  KeyValueStore::SetInt(GameManager::CurrentLevel, kArena);
  engine->scenes().Load("DerbyMode");
  engine->Settle();
  engine->Frame(kTick);  // the arena starts: the cars are placed and the autopilot given one
  DerbyModeIGM* arena = DerbyModeIGM::instance.get();
  // The predicate has already checked the type, so the static_cast holds; a failed search stays
  // null and is caught below.
  auto* plan = static_cast<AutopilotPlan*>(engine->world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) != nullptr; }));
  if (!arena || !plan || !arena->level()) {
    out << "derby: the arena did not open\n";
    return 2;
  }
  plan->Engage(true);
  arena->startTheRace();
  for (int i = 0; i < kCountdownTicks; ++i) engine->Frame(kTick);
  // Cars and opponents are counted before the timing, since play can remove some of them.
  std::vector<CarController*> cars = bench::Cars(engine->world());
  size_t opponents = arena->AICar.size();

  BareVehicleWorld bare;
  bench::Mirror(engine->world(), cars, bare);
  bench::RouteDriver driver;
  // Cars 0 and 1 both get route 0, car 2 gets route 1, and so on; an index past the end falls back
  // to the last route.
  const auto& routes = arena->level()->waypoints;
  // The player's car rides the first route, each opponent its own.
  for (size_t i = 0; i < cars.size(); ++i)
    driver.routes.push_back(Points(routes[std::min(i == 0 ? 0 : i - 1, routes.size() - 1)]));
  driver.next.assign(cars.size(), 0);
  driver.kmh = 50;

  // The two sides are timed one after the other, each after its own untimed warm-up ticks.
  double game = bench::TimeTicks(kTimedTicks, [&] { engine->Frame(kTick); });
  double bareCost = bench::TimeTicks(kTimedTicks, [&] {
    driver.Drive(bare);
    bare.Step(static_cast<float>(kTick));
  });
  // Read before Stop, which destroys the engine the arena runs in.
  size_t left = arena->AICar.size();
  run.Stop();

  // 2000 ticks of 0.02 s are 40 s, so the goal of 325 allows about 0.123 CPU s, or 61.5 us a tick.
  double simulated = kTimedTicks * kTick;
  double rate = simulated / game;
  out << std::fixed << std::setprecision(1) << "derby: arena " << kArena
      << ", the player's car on the autopilot and " << opponents << " opponents (" << left
      << " left after), " << simulated << " s at " << std::setprecision(2) << kTick << " s ticks\n"
      << std::setprecision(1) << "  game frames:  " << rate << " simulated s per CPU s ("
      << game / kTimedTicks * 1e6 << " us a tick; goal " << kGoal << ")\n"
      << "  bare Bullet:  " << simulated / bareCost << " simulated s per CPU s ("
      << bareCost / kTimedTicks * 1e6 << " us a tick)\n"
      << std::setprecision(2) << "  cost ratio:   " << game / bareCost << "\n";
  return rate >= kGoal ? 0 : 1;
}

}  // namespace tv
