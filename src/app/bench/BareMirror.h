#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/vehicle/BareVehicleWorld.h"

namespace tv {

class CarController;
class Engine;
class SceneCatalog;
class World;

// What the benchmarks share: timing on the thread's CPU clock, and the same world again for
// bare Bullet calls.
namespace bench {

constexpr double kTick = 0.02;
constexpr int kWarmUpTicks = 100;
constexpr int kTimedTicks = 3000;  // a minute of play

double ThreadCpuSeconds();

// The game started headless in `scene`, on a save folder of its own that goes with it.
struct BenchGame {
  explicit BenchGame(const std::string& scene);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  std::shared_ptr<const SceneCatalog> catalog;
  std::filesystem::path saveDir;
  std::unique_ptr<Engine> engine;
};

// CPU seconds of kTimedTicks calls of `tick`, after kWarmUpTicks untimed ones.
template <class F>
double TimeTicks(F&& tick) {
  for (int i = 0; i < kWarmUpTicks; ++i) tick();
  double start = ThreadCpuSeconds();
  for (int i = 0; i < kTimedTicks; ++i) tick();
  return ThreadCpuSeconds() - start;
}

// Every car controller in the world, in scene order.
std::vector<CarController*> Cars(World& world);

// The world's solid boxes and these cars, as they stand now, for the bare world.
void Mirror(World& world, const std::vector<CarController*>& cars, BareVehicleWorld& bare);

// Drives each bare car round its own points, as the AI driver does.
struct RouteDriver {
  std::vector<std::vector<Vector3>> routes;  // by bare car
  std::vector<int> next;
  float passRadius = 8;  // m
  float speed = 65;      // km/h
  void Drive(BareVehicleWorld& bare);
};

}  // namespace bench
}  // namespace tv
