/*
 * Times the start of the program and the loading of its scenes. The process's own clocks give
 * totals since it began, and Measure gives the cost of single steps in between, so the order of
 * the calls matters: the loaded figure comes before any game work, then the launch, the first
 * frame and the total. Scenes are loaded afterwards in the same running game, and reading all the
 * data is timed last, once that game is gone.
 */
#include "app/bench/StartupBench.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "app/bench/BenchWorld.h"
#include "core/GameManager.h"
#include "core/Mode.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

namespace {

using bench::kTick;
constexpr double kFirstFrameBudget = 0.1;  // CPU s from the process's start

double Clock(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ProcessCpu() {
  // Counts the CPU time of all the process's threads, so work moved to another thread still shows.
  return Clock(CLOCK_PROCESS_CPUTIME_ID);
}

// Wall seconds since this process started, to the kernel's clock-tick resolution (10 ms).
double SinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The start time is field 22; counting from after the command name, which may hold blanks.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  // The text after the name begins at field 3, hence the loop's first index; when it stops, the
  // string holds field 22.
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  // The field counts clock ticks since boot: at 100 ticks a second, 12345 means 123.45 s.
  double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  // Boot time, unlike the monotonic clock, includes time spent suspended, as the start time does.
  return Clock(CLOCK_BOOTTIME) - started;
}

struct Cost {
  double cpu = 0;
  double wall = 0;
};

template <class F>
Cost Measure(F&& f) {
  double cpu = ProcessCpu();
  double wall = Clock(CLOCK_MONOTONIC);
  f();
  // Braces evaluate left to right, so the CPU clock is read before the wall clock at both ends.
  return {ProcessCpu() - cpu, Clock(CLOCK_MONOTONIC) - wall};
}

std::ostream& operator<<(std::ostream& out, const Cost& c) {
  return out << std::setw(7) << c.cpu * 1000 << " ms CPU " << std::setw(7) << c.wall * 1000
             << " ms wall";
}

// The scenes a player reaches, with the level each is opened on.
struct SceneCase {
  const char* scene;
  int level;
};
constexpr SceneCase kScenes[] = {
    {"splash", 0},     {"MainMenu", 0},  {"Game", 1},
    {"SecondMode", 0}, {"DerbyMode", 0}, {"DerbyModeOnline", 0},
};

}  // namespace

int StartupBench(std::ostream& out) {
  out << std::fixed << std::setprecision(1);
  Cost loaded{ProcessCpu(), SinceProcessStart()};
  std::unique_ptr<bench::GameRun> launched;
  Cost launch = Measure([&] { launched = std::make_unique<bench::GameRun>(); });
  Engine& engine = *launched->engine;
  Cost frame = Measure([&] { engine.Frame(kTick); });
  // A total since the process began, so it already contains the three costs above and must not be
  // added to them.
  Cost first{ProcessCpu(), SinceProcessStart()};
  out << "startup: headless, from the process's start\n"
      << "  first frame of the splash: " << first << " (budget " << kFirstFrameBudget * 1000
      << " ms CPU)\n"
      << "    the program loaded:      " << loaded << "\n"
      << "    engine and splash scene: " << launch << "\n"
      << "    the first frame:         " << frame << "\n"
      << "scene loads (load, settle, one frame; the first reads the scene's data):\n";
  for (const SceneCase& c : kScenes) {
    auto load = [&] {
      // Level and mode are set before the load so that the scene finds them when it starts. A
      // scene without a mode of its own keeps the previous one.
      KeyValueStore::SetInt(GameManager::CurrentLevel, c.level);
      if (auto mode = ModeOfScene(c.scene)) GameManager::Instance()->currentMode = *mode;
      engine.scenes().Load(c.scene);
      engine.Settle();
      engine.Frame(kTick);
    };
    Cost cold = Measure(load);
    // The same steps again, now with the scene's data already read.
    Cost warm = Measure(load);
    out << "  " << std::left << std::setw(16) << c.scene << std::right << " first " << cold
        << "   again " << warm << "\n";
  }
  launched.reset();
  Cost all = Measure([] { SceneCatalog::Load(FindDataRoot())->LoadAll(); });
  out << "every scene, level and template read up front: " << all << "\n";
  // Only CPU time is judged; wall time also depends on what else the machine is doing.
  return first.cpu <= kFirstFrameBudget ? 0 : 1;
}

}  // namespace tv
