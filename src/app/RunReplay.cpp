/*
 * Records level runs to files and plays one back to see whether it ends the same way. For
 * recording, RecorderFor hands the RunRecorder a function that names the file of each run. For
 * replay, RunReplay reads the recording and Play builds an engine from the seed, device and ads
 * stored in it, steps it through the recorded frames and compares the two end states. Play's
 * result becomes the exit status.
 */
#include "app/RunReplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "modes/replay/RunReplayer.h"
#include "platform/store/TempDir.h"
#include "platform/window/Display.h"

namespace tv {

namespace {

// The stamp has no colons or blanks, so it can go into a file name as it is.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The player's recordings folder keeps the newest runs only: it never fills the disk.
constexpr size_t kKeptRecordings = 100;

// Looks at .tvr files alone, so other files in the folder stay. A missing folder gives an empty
// list and nothing to do.
void KeepNewest(const std::filesystem::path& folder, size_t count) {
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".tvr")
      files.emplace_back(entry.last_write_time(ec), entry.path());
  if (files.size() <= count) return;
  // Pairs compare by time first, so the oldest files come first. With 102 files and a count of 99,
  // the loop removes the first three.
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i + count < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

// Used for the replayed end and the recorded one, so both lines have the same fields in the same
// order.
nlohmann::ordered_json EndLine(const RunRecording& run, const RunEnd& end) {
  nlohmann::ordered_json line;
  line["event"] = "replay_end";
  line["scene"] = run.scene;
  line["level"] = run.level;
  line["time"] = static_cast<double>(end.timeNs) * 1e-9;
  line["position"] = {end.position[0], end.position[1], end.position[2]};
  line["state"] = end.state;
  line["coins"] = end.coins;
  line["lives"] = end.lives;
  return line;
}

int Play(const CommandLine& cl, const RunRecording& run, std::ostream& out, std::ostream& err) {
  auto catalog = SceneCatalog::Load(FindDataRoot());
  // Stays null when headless, which the loop below takes as the sign to skip drawing and pacing.
  std::unique_ptr<Display> display;
  if (!cl.headless)
    display = std::make_unique<Display>(
        DisplayOptions{run.device.screenWidth, run.device.screenHeight, false, false});
  // A folder of its own for the replay's save, so that a replay never touches the player's.
  TempDir saveDir("tarvelo-replay");
  EngineConfig config;
  config.saveDir = saveDir.path();
  config.dataRoot = FindDataRoot();
  if (cl.config) config.settings = Settings::Load(*cl.config, false);
  config.ads = run.ads;
  config.device = run.device;
  // Has to follow the copy of the recorded device, which would overwrite it.
  config.device.fixedQualityLevel = cl.quality;
  config.seed = run.seed;
  auto engine = LaunchGame(std::move(config), *catalog);
  RunReplayer replayer(*engine, run);
  // Returns the status instead of leaving Play, so that the engine's Quit below is still reached.
  auto refuse = [&](const std::string& reason) {
    err << "tarvelo: recording " << *cl.replay << ": " << reason << '\n';
    return 2;
  };
  int status = 0;
  if (auto refused = replayer.Start()) {
    status = refuse(*refused);
  } else {
    using Steady = std::chrono::steady_clock;
    // Each deadline is the one before plus the recorded frame time, so drawing time does not add
    // up: a 20 ms frame that took 6 ms to play and draw sleeps for 14.
    auto next = Steady::now();
    for (size_t i = 0; i < replayer.frames(); ++i) {
      if (auto late = replayer.PlayFrame(i)) {
        status = refuse(*late);
        break;
      }
      // Headless frames follow one another with no wait.
      if (!display) continue;
      // In a window the replay keeps the recorded pace; the window's own input is ignored.
      if (!display->PumpEvents(*engine)) break;
      display->Present(*engine);
      next += std::chrono::nanoseconds(run.frameNs[i]);
      std::this_thread::sleep_until(next);
    }
  }
  if (status == 0) {
    out << EndLine(run, replayer.end()).dump() << std::endl;
    if (!(replayer.end() == run.end)) {
      err << "tarvelo: recording " << *cl.replay << ": the replay went another way than the run ("
          << EndLine(run, run.end).dump() << ")\n";
      status = 1;
    }
  }
  engine->Quit();
  return status;
}

}  // namespace

// --record wins over the player's setting. Both naming functions hold their path by value, as the
// recorder keeps them after this call returns.
std::unique_ptr<RunRecorder> RecorderFor(Engine& engine, const CommandLine& cl) {
  if (cl.record) {
    std::filesystem::path file = *cl.record;
    return std::make_unique<RunRecorder>(engine, [file](const RunRecording&, int index) {
      if (index == 0) return file;
      std::filesystem::path named = file;
      // For run.tvr the second run has index 1 and goes to run-2.tvr in the same folder.
      named.replace_filename(file.stem().string() + "-" + std::to_string(index + 1) +
                             file.extension().string());
      return named;
    });
  }
  if (!engine.config().settings.recordRuns) return nullptr;
  std::filesystem::path folder = engine.config().saveDir / "replays";
  return std::make_unique<RunRecorder>(engine, [folder](const RunRecording& run, int index) {
    // Leaves 99 old files, so that the one named here makes 100.
    KeepNewest(folder, kKeptRecordings - 1);
    // The index keeps apart runs that get the same time stamp.
    return folder / (run.scene + "-" + std::to_string(run.level) + "-" + UtcStamp() + "-" +
                     std::to_string(index + 1) + ".tvr");
  });
}

// Needs cl.replay to be set. An unreadable recording ends here with 2, before an engine or a
// window exists.
int RunReplay(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  RunRecording run;
  try {
    run = RunRecording::Read(*cl.replay);
  } catch (const RecordingError& e) {
    err << "tarvelo: " << e.what() << '\n';
    return 2;
  }
  return Play(cl, run, out, err);
}

}  // namespace tv
