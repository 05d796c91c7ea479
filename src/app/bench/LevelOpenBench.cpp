#include "app/bench/LevelOpenBench.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/bench/BenchWorld.h"
#include "core/GameManager.h"
#include "core/Mode.h"
#include "frontend/menu/MainMenuManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/Display.h"

namespace tv {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMenuFrames = 150;   // the menu settles (and draws everything it has) first
constexpr int kLevelFrames = 100;  // frames shown once the level is there
constexpr int kShownFrames = 12;   // the level's first frames, each on a line of its own
constexpr double kBudgetMs = 50;

// A level the menu opens: its scene, the level stored before, and the menu's own operation.
struct Opening {
  const char* label;
  const char* scene;
  int level;
  void (MainMenuManager::*open)();
};
const Opening kOpenings[] = {
    {"stunt 1", "Game", 1, &MainMenuManager::LoadScene},
    {"race 1", "SecondMode", 1, &MainMenuManager::LoadRacingScene},
    {"derby 1", "DerbyMode", 1, &MainMenuManager::LoadDerbygScene},
};

struct FrameTime {
  double updateMs = 0, drawMs = 0;
  // The main thread's own processor time: the work, apart from waits for the drawing threads
  // and from time the machine gave to other programs.
  double cpuMs = 0;
  bool inLevel = false;
  double total() const { return updateMs + drawMs; }
};

double Ms(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

FrameTime Frame(Engine& engine, Display& display, const Opening& opening) {
  FrameTime t;
  double cpu = bench::ThreadCpuSeconds();
  auto start = std::chrono::steady_clock::now();
  engine.Frame(bench::kTick);
  t.updateMs = Ms(start);
  start = std::chrono::steady_clock::now();
  display.PumpEvents(engine);
  display.Present(engine);
  display.Finish();
  t.drawMs = Ms(start);
  t.cpuMs = (bench::ThreadCpuSeconds() - cpu) * 1000;
  t.inLevel = SceneManager::GetActiveSceneName() == opening.scene;
  return t;
}

// From the click on the level in the menu until the level has run kLevelFrames.
std::vector<FrameTime> OpenLevel(Engine& engine, Display& display, const Opening& opening) {
  for (int i = 0; i < kMenuFrames; ++i) Frame(engine, display, opening);
  MainMenuManager* menu = MainMenuManager::instance.get();
  if (!menu) throw std::runtime_error("the menu has no MainMenuManager");
  KeyValueStore::SetInt(GameManager::CurrentLevel, opening.level);
  // As the menu's mode buttons set it before their level grids.
  if (auto mode = ModeOfScene(opening.scene)) GameManager::Instance()->currentMode = *mode;
  (menu->*opening.open)();
  std::vector<FrameTime> frames;
  int levelFrames = 0;
  // The overlay waits a second of game time before the load: far fewer than 1000 frames.
  while (levelFrames < kLevelFrames && frames.size() < 1000) {
    frames.push_back(Frame(engine, display, opening));
    if (frames.back().inLevel) ++levelFrames;
  }
  if (levelFrames < kLevelFrames) throw std::runtime_error("the level never opened");
  return frames;
}

void Report(std::ostream& out, const char* label, const std::vector<FrameTime>& frames) {
  auto first = std::find_if(frames.begin(), frames.end(), [](auto& f) { return f.inLevel; });
  auto worst = std::max_element(frames.begin(), frames.end(),
                                [](auto& a, auto& b) { return a.total() < b.total(); });
  double overlayWorst = 0;
  for (auto f = frames.begin(); f != first; ++f) overlayWorst = std::max(overlayWorst, f->total());
  long over =
      std::count_if(frames.begin(), frames.end(), [](auto& f) { return f.total() > kBudgetMs; });
  char line[200];
  std::snprintf(line, sizeof line,
                "  %s: worst frame %.1f ms (update %.1f, draw %.1f, main thread %.1f), %ld over "
                "%.0f ms; loading overlay %ld frames, worst %.1f ms\n",
                label, worst->total(), worst->updateMs, worst->drawMs, worst->cpuMs, over,
                kBudgetMs, static_cast<long>(first - frames.begin()), overlayWorst);
  out << line;
  for (auto f = first; f != frames.end() && f - first < kShownFrames; ++f) {
    std::snprintf(line, sizeof line,
                  "    level frame %2ld: %6.1f ms (update %5.1f, draw %5.1f, main thread %5.1f)\n",
                  static_cast<long>(f - first), f->total(), f->updateMs, f->drawMs, f->cpuMs);
    out << line;
  }
}

void Pass(std::ostream& out, const char* how, std::optional<int> quality) {
  Display display(DisplayOptions{kWidth, kHeight, true, false});
  bench::GameRun run("MainMenu", [&](EngineConfig& config) {
    config.device.screenWidth = kWidth;
    config.device.screenHeight = kHeight;
    config.device.fixedQualityLevel = quality;
  });
  Engine& engine = *run.engine;
  // One after the other in one run, as a player opens them: a later level's first opening
  // finds what an earlier one left ready.
  for (const Opening& opening : kOpenings) {
    std::vector<FrameTime> first = OpenLevel(engine, display, opening);
    out << opening.label << " open, " << how << " (" << display.rendererName() << "), quality "
        << QualitySettings::GetQualityLevel() << ":\n";
    Report(out, "first opening", first);
    engine.scenes().Load("MainMenu");
    engine.Settle();
    Report(out, "second opening", OpenLevel(engine, display, opening));
    engine.scenes().Load("MainMenu");
    engine.Settle();
  }
}

}  // namespace

int LevelOpenBench(std::ostream& out, std::optional<int> quality) {
  const char* x = std::getenv("DISPLAY");
  if (x && *x) Pass(out, "windowed", quality);
  // The same again with no display at all: drawn into an offscreen surface.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Pass(out, "offscreen", quality);
  return 0;
}

}  // namespace tv
