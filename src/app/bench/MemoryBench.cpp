/*
 * Measures the resident memory of the game scene by scene. MemoryBench starts this same program
 * again for each scene and window mode, and MemoryProbe, running in that child, opens the scene,
 * plays it and prints one line of the table. The child's exit status is the only result that comes
 * back: 0 for a pass, 1 for over the limit, anything else for a probe that failed.
 */
#include "app/bench/MemoryBench.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/GameSetup.h"
#include "app/bench/BenchWorld.h"
#include "app/bench/ProcessMemory.h"
#include "core/GameManager.h"
#include "core/Mode.h"
#include "frontend/menu/MainMenuManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/Display.h"

extern char** environ;

namespace tv {

namespace {

constexpr long kWindowedLimitKb = 130 * 1024, kHeadlessLimitKb = 50 * 1024;
constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 0.02;
constexpr int kFrames = 200;  // four seconds of play: the intro flight, the cars on their way
constexpr size_t kDetailRegions = 12;  // the mappings `--detail` lists under each scene

// `level` goes to the store as it stands. The derby entries count from 0, so derby-8 stores 7,
// while the stunt and race entries store the number in their name.
struct MemoryScene {
  const char* name;   // as the probe is asked for it
  const char* scene;  // the scene it opens; none stays on the splash
  int level = 0;      // "CurrentLevel" for a level scene
  bool garage = false;
};

constexpr MemoryScene kScenes[] = {
    {"splash", nullptr},         {"menu", "MainMenu"},        {"garage", "MainMenu", 0, true},
    {"stunt-1", "Game", 1},      {"stunt-10", "Game", 10},    {"stunt-20", "Game", 20},
    {"sandbox", "Sandbox"},      {"race-1", "SecondMode", 1}, {"race-20", "SecondMode", 20},
    {"derby-1", "DerbyMode", 0}, {"derby-8", "DerbyMode", 7}, {"online", "DerbyModeOnline"},
};

const MemoryScene* Find(std::string_view name) {
  for (const MemoryScene& s : kScenes)
    if (name == s.name) return &s;
  return nullptr;
}

// This program again with `args`, sharing its output; its exit status, -1 when it did not run
// to an exit.
int RunSelf(const std::vector<std::string>& args) {
  std::string program = ProgramPath();
  std::vector<char*> argv{program.data()};
  // argv needs writable strings, and its pointers lead into `copy`, which must stay unchanged
  // until the spawn.
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The child writes to the same output, so text still buffered here would otherwise appear after
  // the child's lines.
  std::cout.flush();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait without the child having ended, so EINTR means wait again.
  while (waitpid(pid, &status, 0) == -1)
    if (errno != EINTR) return -1;
  // A child killed by a signal has no exit status and yields -1, which MemoryBench counts as
  // failed.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Mb(long kb) {
  return static_cast<double>(kb) / 1024.0;
}

}  // namespace

int MemoryProbe(const std::string& name, bool windowed, bool detail, std::ostream& out,
                std::ostream& err) {
  const MemoryScene* scene = Find(name);
  if (!scene) {
    err << "tarvelo: the memory benchmark has no scene named '" << name << "'\n";
    return 2;
  }
  // Declared before the display and the engine, so it is destroyed after them and the save folder
  // outlasts the game using it.
  TempDir save("tarvelo-bench");
  // As the player's game: a window of the default size, the sound device when there is one.
  std::unique_ptr<Display> display;
  if (windowed) display = std::make_unique<Display>(DisplayOptions{kWidth, kHeight, false, false});
  auto catalog = SceneCatalog::Load(FindDataRoot());
  EngineConfig config = bench::ScreenConfig(save.path(), kWidth, kHeight);
  config.audioDevice = windowed;
  auto engine = LaunchGame(std::move(config), *catalog);
  KeyValueStore::SetInt("tutoshow", 1);
  KeyValueStore::SetInt("firsttimepolicy", 1);
  // The splash entry has no scene: nothing is loaded and the game stays where the launch left it.
  if (scene->scene) {
    KeyValueStore::SetInt(GameManager::CurrentLevel, scene->level);
    if (auto mode = ModeOfScene(scene->scene)) GameManager::Instance()->currentMode = *mode;
    engine->scenes().Load(scene->scene);
    engine->Settle();
  }
  // Headless runs update the game without drawing. The splash's 75 frames come to 1.5 s of game
  // time, short of the move to the menu.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->Frame(kFrame);
      if (display) {
        display->PumpEvents(*engine);
        display->Present(*engine);
      }
    }
  };
  // The splash moves on to the menu after two seconds: it is measured before.
  play(scene->scene ? kFrames : 75);
  if (scene->garage) {
    if (!MainMenuManager::instance) {
      err << "tarvelo: the menu did not open\n";
      return 2;
    }
    // The garage is reached through the menu's own button, after the menu has already played its
    // frames, so its peak includes the menu's.
    MainMenuManager::instance->ClickButtonPlayStarPanel();
    play(kFrames);
  }
  // Read while the scene is still loaded, and before the regions are listed, so that the listing's
  // own allocations stay out of the figures.
  auto memory = bench::ProcessMemory::Now();
  std::vector<bench::ResidentRegion> regions;
  if (detail) regions = bench::LargestRegionsNow(kDetailRegions);
  engine->Quit();
  if (!memory) {
    err << "tarvelo: this system does not tell a process its memory\n";
    return 2;
  }
  // Limits and figures are in KB; the peak, not the current size, decides, and a peak exactly on
  // the limit passes.
  long limit = windowed ? kWindowedLimitKb : kHeadlessLimitKb;
  bool pass = memory->peakKb <= limit;
  out << "  " << std::left << std::setw(10) << name << std::setw(10)
      << (windowed ? "windowed" : "headless") << std::right << std::fixed << std::setprecision(1)
      << "peak " << std::setw(6) << Mb(memory->peakKb) << " MB, now " << std::setw(6)
      << Mb(memory->currentKb) << " MB (limit " << Mb(limit) << "): " << (pass ? "pass" : "FAIL")
      << std::endl;
  for (const bench::ResidentRegion& r : regions)
    out << "    " << std::setw(6) << Mb(r.residentKb) << " MB  " << r.name << '\n';
  out.flush();
  return pass ? 0 : 1;
}

int MemoryBench(std::ostream& out, bool detail) {
  // A variable that is set but empty counts as no display, and the windowed probes are then
  // skipped rather than failed.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool display = (x && *x) || (wayland && *wayland);
  out << "memory: peak and current resident memory, each scene in a fresh process"
      << (display ? "" : " (no display: headless only)") << std::endl;
  int over = 0, broken = 0;
  for (const MemoryScene& scene : kScenes)
    for (bool windowed : {true, false}) {
      if (windowed && !display) continue;
      std::vector<std::string> args{"--memory-probe", scene.name};
      if (!windowed) args.emplace_back("--headless");
      if (detail) args.emplace_back("--detail");
      int status = RunSelf(args);
      // Status 1 means the probe ran and printed its own FAIL line; any other nonzero status may
      // have left no line, so one is written here.
      if (status == 1) ++over;
      if (status != 0 && status != 1) {
        ++broken;
        out << "  " << scene.name << (windowed ? " windowed" : " headless")
            << ": the probe failed (status " << status << ")" << std::endl;
      }
    }
  out << "memory: " << (over + broken == 0 ? "pass" : "FAIL") << ", " << over << " over the limit, "
      << broken << " failed to run\n";
  return over + broken == 0 ? 0 : 1;
}

}  // namespace tv
