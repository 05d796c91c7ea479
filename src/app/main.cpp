#include <malloc.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/RunReplay.h"
#include "app/bench/Bench.h"
#include "app/bench/MemoryBench.h"
#include "app/scenario/ScenarioRunner.h"
#include "core/GameManager.h"
#include "platform/data/DataError.h"
#include "platform/notify/DesktopNotification.h"
#include "platform/notify/ProcessRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/Display.h"
#include "platform/window/GameLoop.h"

namespace {

using namespace tv;

int RunScript(const CommandLine& cl) {
  ScenarioRunner::Options options;
  if (cl.dataDir) options.saveDir = *cl.dataDir;
  options.dataRoot = FindDataRoot();
  options.scriptName = *cl.script == "-" ? "<stdin>" : *cl.script;
  options.callBack = cl.callBack;
  // A script never reads the player's own settings unless told to.
  if (cl.config) options.settings = Settings::Load(*cl.config, false);
  options.settings.debugConsole = options.settings.debugConsole || cl.console;
  options.windowed = !cl.headless;
  options.qualityLevel = cl.quality;
  std::unique_ptr<RunRecorder> recorder;
  options.launched = [&](Engine& engine) { recorder = RecorderFor(engine, cl); };
  ScenarioRunner runner(options, std::cout, std::cerr);
  if (*cl.script == "-") return runner.Run(std::cin);
  std::ifstream in(*cl.script);
  if (!in) {
    std::cerr << "tarvelo: cannot read script " << *cl.script << '\n';
    return 2;
  }
  return runner.Run(in);
}

int Play(const CommandLine& cl) {
  auto catalog = SceneCatalog::Load(FindDataRoot());
  Display display(DisplayOptions{});
  EngineConfig config;
  config.saveDir = cl.dataDir ? std::filesystem::path(*cl.dataDir) : DefaultSaveDir();
  config.dataRoot = FindDataRoot();
  config.settings =
      cl.config ? Settings::Load(*cl.config, false) : Settings::Load(Settings::DefaultFile(), true);
  config.settings.debugConsole = config.settings.debugConsole || cl.console;
  config.ads = config.settings.adSimulation;
  config.device.utcOffsetMinutes = LocalUtcOffsetMinutes();
  config.device.desktopApps = true;
  config.device.fixedQualityLevel = cl.quality;
  if (cl.callBack) config.device.intentExtras["call_back"] = *cl.callBack;
  display.DrawableSize(config.device.screenWidth, config.device.screenHeight);
  config.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.audioDevice = true;
  config.desktopReminders = true;
  config.observe = [](EventHub&, Log& log) {
    log.AddReceiver([](const std::string& line) { std::cerr << line << '\n'; });
  };
  auto engine = LaunchGame(std::move(config), *catalog);
  auto recorder = RecorderFor(*engine, cl);
  if (cl.scene) {
    if (cl.level) KeyValueStore::SetInt("CurrentLevel", *cl.level);
    // Straight into a level scene: the mode is the one the menu would have chosen for it.
    if (auto mode = ModeOfScene(*cl.scene)) GameManager::Instance()->currentMode = *mode;
    if (!engine->scenes().Load(*cl.scene)) {
      std::cerr << "tarvelo: no scene named '" << *cl.scene << "'\n";
      return 2;
    }
    engine->Settle();
  }
  // A recorded run counts every frame as one physics tick, as its replay will.
  RunWindowed(*engine, display, recorder ? 0.02 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Memory the game frees goes back to the system. By default glibc raises its threshold for
  // mapping a block of its own to the largest block freed so far, so after the first picture
  // or music loop is dropped every later one stays resident when freed; and each of the GL
  // driver's threads would get an arena of its own.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 2);
  CommandLine cl;
  try {
    cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "tarvelo: " << e.what() << "\n" << CommandLine::Usage();
    return 2;
  }
  if (cl.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (cl.version) {
    std::cout << "tarvelo " << TARVELO_VERSION << '\n';
    return 0;
  }
  try {
    if (cl.bench)
      return RunBench(*cl.bench, {cl.quality, cl.only, cl.detail}, std::cout, std::cerr);
    if (cl.memoryProbe)
      return MemoryProbe(*cl.memoryProbe, !cl.headless, cl.detail, std::cout, std::cerr);
    if (cl.remind)
      return DesktopNotification::ShowAndWait(*cl.title, *cl.message, [&cl] {
        ProcessRunner().Start({ProgramPath(), "--call-back", *cl.callBack});
      });
    if (cl.replay) return RunReplay(cl, std::cout, std::cerr);
    if (cl.script) return RunScript(cl);
    return Play(cl);
  } catch (const DataError& e) {
    // A damaged data file is the installation's fault, not a failed check.
    std::cerr << "tarvelo: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tarvelo: " << e.what() << '\n';
    return 1;
  }
}
