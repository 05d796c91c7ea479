#include "app/bench/RenderBench.h"

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "app/bench/BenchWorld.h"
#include "app/bench/FrameStats.h"
#include "app/scenario/ObjectFinder.h"
#include "core/GraphicsQuality.h"
#include "platform/device/Device.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/window/Display.h"

namespace tv {

namespace {
constexpr int kWidth = 1280, kHeight = 720, kWarmUp = 30, kFrames = 120;
// The default column leaves each scene at the level its own start picks (the player's "auto"
// choice: 4 in the menu and the stunt levels, 5 in the race and the derbies on a machine with
// more than a gigabyte); the other is the fastest level.
constexpr int kLowestQuality = 0;
constexpr double kBudgetP95 = 16.7, kBudgetMedian = 10;  // ms

// One place a player sees, reached the way a player reaches it.
struct Visit {
  const char* label;
  const char* scene;
  int level = 0;                // stored as the current level before the load, when set
  const char* call = nullptr;   // an operation run once the scene is up
  const char* press = nullptr;  // a button pressed once the scene is up
  double leadIn = 0;            // seconds played, undrawn, before the warm-up
  double step = 0.02;           // game seconds a frame
  // Only UI, which the render scale never touches: no cheaper picture to be had, so the
  // fastest level is not held to twice the default's frame rate.
  bool uiAlone = false;
  double untilPress = 0;  // seconds played, undrawn, before the press (a popup that comes late)
};

// The splash moves on to the menu after a second: its frames are short steps so that they
// all fall inside it.
const Visit kVisits[] = {
    {"splash", "splash", 0, nullptr, nullptr, 0, 0.004, true},
    {"menu", "MainMenu"},
    {"garage", "MainMenu", 0, "MainMenuManager.ClickButtonPlayStarPanel", nullptr, 1.1},
    {"stunt 1", "Game", 1},
    {"stunt 2 (mirror)", "Game", 2},
    {"stunt 9 (mirror)", "Game", 9},
    {"stunt 10", "Game", 10},
    {"stunt 20", "Game", 20},
    {"sandbox", "Sandbox"},
    {"race 1", "SecondMode", 1, nullptr, nullptr, 6},
    {"derby 1", "DerbyMode", 1, nullptr, "Canvas/StartPopup/Body/StartButton", 2},
    {"online derby", "DerbyModeOnline", 0, nullptr, nullptr, 10},
    {"online play", "DerbyModeOnline", 0, nullptr, "Canvas/StartPopup/Body/StartButton", 2, 0.02,
     false, 10},
};

// The device's date as the login reward stores it, at midnight.
std::string StartOfToday() {
  using namespace std::chrono;
  year_month_day today{floor<days>(Device::LocalNow())};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00", static_cast<int>(today.year()),
                static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
  return text;
}

void Reach(Engine& engine, const Visit& visit) {
  if (visit.level > 0) KeyValueStore::SetInt("CurrentLevel", visit.level);
  if (!engine.scenes().Load(visit.scene))
    throw std::runtime_error(std::string("no scene named '") + visit.scene + "'");
  engine.Settle();
  engine.Frame(visit.step);
  if (visit.call) {
    auto m = ObjectFinder::ResolveMember(visit.call);
    if (!m.type->Call(m.target, m.member, {}))
      throw std::runtime_error(std::string("cannot call ") + visit.call);
    engine.Settle();
  }
  if (visit.press) {
    for (double t = 0; t < visit.untilPress; t += visit.step) engine.Frame(visit.step);
    GameObject* object = ObjectFinder::Find(visit.press);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !button->Press())
      throw std::runtime_error(std::string("cannot press ") + visit.press);
    engine.Settle();
  }
  for (double t = 0; t < visit.leadIn; t += visit.step) engine.Frame(visit.step);
}

double ProcessCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// One visit at one quality (none: the scene's own), each frame played, drawn, shown and waited
// for.
FrameStats Measure(Engine& engine, Display& display, const Visit& visit,
                   std::optional<int> quality) {
  Reach(engine, visit);
  std::string scene = SceneManager::GetActiveSceneName();
  std::vector<double> times;
  double cpuStart = 0;
  for (int i = 0; i < kWarmUp + kFrames && SceneManager::GetActiveSceneName() == scene; ++i) {
    if (i == kWarmUp) cpuStart = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    // A level's own start picks its quality: a fixed choice goes on top.
    if (quality) QualitySettings::SetQualityLevel(*quality);
    engine.Frame(visit.step);
    display.PumpEvents(engine);
    display.Present(engine);
    display.Finish();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (i >= kWarmUp) times.push_back(ms);
  }
  FrameStats stats = FrameStats::Of(times);
  if (stats.frames > 0) stats.cpu = (ProcessCpuSeconds() - cpuStart) * 1000 / stats.frames;
  return stats;
}

void PrintStats(std::ostream& out, const FrameStats& s) {
  out << std::setw(8) << s.median << std::setw(7) << s.p95 << std::setw(7) << s.worst
      << std::setw(7) << s.fps << std::setw(7) << s.cpu;
}

bool Chosen(const Visit& visit, const std::optional<std::string>& only) {
  return !only || std::string_view(visit.label).starts_with(*only);
}

// Every chosen visit at both qualities in one display; true when all keep to the budget.
bool RunAll(std::ostream& out, Display& display, const char* where,
            const std::optional<std::string>& only) {
  TempDir save("tarvelo-bench");
  auto catalog = SceneCatalog::Load(FindDataRoot());
  auto engine = LaunchGame(bench::ScreenConfig(save.path(), kWidth, kHeight), *catalog);
  // A player past the first start who has had today's login reward: no tutorial and no popup
  // over the scenes.
  KeyValueStore::SetInt("tutoshow", 1);
  KeyValueStore::SetInt("FirstTime", 1);
  KeyValueStore::SetInt("firsttimepolicy", 1);
  KeyValueStore::SetInt("count_login", 1);
  KeyValueStore::SetInt("login_7_claimed", 1);
  KeyValueStore::SetString("last_day_play", StartOfToday());
  out << "render " << where << ": " << kWidth << " x " << kHeight << " (" << display.rendererName()
      << "), " << kFrames << " frames a scene after " << kWarmUp
      << " of warm-up, each waited for; times in ms, cpu: every thread's CPU time a frame\n"
      << std::fixed << std::setprecision(1) << "  " << std::left << std::setw(18) << "scene"
      << std::right;
  out << " | auto median    p95  worst    fps    cpu | q" << kLowestQuality
      << " median    p95  worst    fps    cpu\n";
  bool within = true;
  std::string misses;
  for (const Visit& visit : kVisits) {
    if (!Chosen(visit, only)) continue;
    // A player reaches every scene from the menu, whose level stays in the scenes that pick
    // none of their own (the Sandbox).
    GraphicsQuality::Apply(4, 2);
    FrameStats best = Measure(*engine, display, visit, std::nullopt);
    std::string level = "q" + std::to_string(QualitySettings::GetQualityLevel());
    FrameStats lowest = Measure(*engine, display, visit, kLowestQuality);
    out << "  " << std::left << std::setw(18) << visit.label << std::right << " |  " << level;
    PrintStats(out, best);
    out << " |";
    PrintStats(out, lowest);
    if (visit.uiAlone) out << "  (UI alone: not held to 2x)";
    out << "\n";
    std::string why = best.BudgetMiss(kBudgetMedian, kBudgetP95);
    if (!visit.uiAlone && lowest.fps < 2 * best.fps)
      why += std::string(why.empty() ? "" : ", ") + "lowest < 2x";
    if (!why.empty()) {
      within = false;
      misses += std::string("\n    ") + visit.label + ": " + why;
    }
  }
  out << "render " << where << ": "
      << (within ? "every scene within the budget" : "over the budget:" + misses)
      << " (p95 <= " << kBudgetP95 << " ms, median <= " << kBudgetMedian
      << " ms at each scene's own quality, quality " << kLowestQuality
      << " at least twice its fps in every scene with a 3D view)\n";
  engine->Quit();
  return within;
}
}  // namespace

int RenderBench(std::ostream& out, const std::optional<std::string>& only) {
  if (std::none_of(std::begin(kVisits), std::end(kVisits),
                   [&](const Visit& v) { return Chosen(v, only); })) {
    out << "render: no scene's label starts with '" << *only << "'; there are:";
    for (const Visit& visit : kVisits) out << " '" << visit.label << "'";
    out << "\n";
    return 2;
  }
  {
    std::optional<Display> window;
    window.emplace(DisplayOptions{kWidth, kHeight, true, false});
    if (window->onDisplay())
      RunAll(out, *window, "in a window", only);
    else
      out << "render: no display, so no window figures (run under xvfb-run -s \"-screen 0 "
          << kWidth << "x" << kHeight << "x24\" for them)\n";
  }
  Display offscreen(DisplayOptions{kWidth, kHeight, true, false, true});
  RunAll(out, offscreen, "offscreen", only);
  return 0;
}

}  // namespace tv
