#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bench/BareVehicleWorld.h"
#include "content/SceneCatalog.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/store/TempDir.h"

namespace tv {

class CarController;

// What the physics benchmarks share: the clock they measure by, the game's 0.02 s tick, and
// the bare Bullet copy of a running world that the game is compared with.
namespace bench {

constexpr double kTick = 0.02;
constexpr int kWarmUpTicks = 100;

double ThreadCpuSeconds();

// How a benchmark launches the game: on `saveDir`, with a `width` x `height` screen.
EngineConfig ScreenConfig(const std::filesystem::path& saveDir, int width, int height);

// The game launched on a save folder of its own (in `scene` when given, after `adjust` has had
// its say on the launch), and the folder gone with it.
struct GameRun {
  explicit GameRun(const std::optional<std::string>& scene = {},
                   const std::function<void(EngineConfig&)>& adjust = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  // Ends the game early (before the figures are printed); the folder still goes at the end.
  void Stop();

  std::shared_ptr<const SceneCatalog> catalog;
  TempDir saveDir{"tarvelo-bench"};  // a benchmark never touches the player's save
  std::unique_ptr<Engine> engine;
};

// CPU seconds that `ticks` calls of `tick` take, after a warm-up.
template <class F>
double TimeTicks(int ticks, F&& tick) {
  for (int i = 0; i < kWarmUpTicks; ++i) tick();
  double start = ThreadCpuSeconds();
  for (int i = 0; i < ticks; ++i) tick();
  return ThreadCpuSeconds() - start;
}

// CPU seconds that `ticks` calls of `a` and of `b` take, after a warm-up of each, timed in
// alternating rounds: on a busy machine a slow spell then falls on both sides alike.
template <class A, class B>
std::pair<double, double> TimeSideBySide(int ticks, A&& a, B&& b) {
  constexpr int kRounds = 10;
  for (int i = 0; i < kWarmUpTicks; ++i) a();
  for (int i = 0; i < kWarmUpTicks; ++i) b();
  double costA = 0, costB = 0;
  for (int round = 0; round < kRounds; ++round) {
    int n = ticks / kRounds + (round < ticks % kRounds ? 1 : 0);
    double start = ThreadCpuSeconds();
    for (int i = 0; i < n; ++i) a();
    double middle = ThreadCpuSeconds();
    for (int i = 0; i < n; ++i) b();
    costA += middle - start;
    costB += ThreadCpuSeconds() - middle;
  }
  return {costA, costB};
}

// Every live car of the world, in scene order.
std::vector<CarController*> Cars(World& world);

// The world's static boxes and `cars`, as they stand now, into `bare`.
void Mirror(World& world, const std::vector<CarController*>& cars, BareVehicleWorld& bare);

// Round a route, as the AI driver does, for each bare car: car i drives routes[i].
struct RouteDriver {
  std::vector<std::vector<Vector3>> routes;
  std::vector<int> next;
  float kmh = 65;
  void Drive(BareVehicleWorld& bare);
};

}  // namespace bench
}  // namespace tv
