// Per-frame cost of the engine core: a scene of 1,000 behaviours of which 200 run timed
// sequences, stepped at 50 frames per second. Run: ./build/release/bench/tarvelo_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace {

using namespace tv;

// A cheap per-frame behaviour: one multiply and one add for each Update, so the cost measured is
// mostly the engine's own.
class Spinner : public Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * Time::deltaTime(); }
};

class Pulser : public Behaviour {
 public:
  int beats = 0;
  void Start() override { StartCoroutine(Pulse()); }
  Co Pulse() {
    for (;;) {
      // At 0.02 s a frame, a wait of 0.1 s spans about five frames, so most frames find the
      // sequence still waiting.
      co_await Wait(0.1);
      ++beats;
      co_await NextFrame();
    }
  }
};

void CoreFrame(benchmark::State& state) {
  // The random suffix keeps two runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() /
             ("tarvelo-bench-" + std::to_string(std::random_device{}()));
  {
    EngineConfig config;
    config.saveDir = dir;
    config.dataRoot = TARVELO_SOURCE_DATA_DIR;
    Engine engine(std::move(config));
    for (int i = 0; i < 1000; ++i) {
      GameObject* o = GameObject::Create("Object" + std::to_string(i));
      if (i % 5 == 0)
        o->AddComponent<Pulser>();
      else
        o->AddComponent<Spinner>();
    }
    // One frame runs untimed, so that first-frame work stays out of the figure.
    engine.Frame(0.02);
    for (auto _ : state) engine.Frame(0.02);
    state.counters["sequences"] = static_cast<double>(engine.scheduler().runningCount());
  }
  // The inner block has ended, so the engine is destroyed before its save folder goes.
  std::filesystem::remove_all(dir);
}
BENCHMARK(CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
