#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/store/SqliteStore.h"
#include "platform/vehicle/CarControls.h"

namespace tv {

// How a level run ended, as a replay reports it and a recording remembers it.
struct RunEnd {
  std::string state = "quit";       // "finished", "failed" or "quit"
  int64_t timeNs = 0;               // game time from the level's start to its finish (or end)
  std::array<float, 3> position{};  // the player's car
  int coins = 0, lives = 0;
  bool operator==(const RunEnd&) const = default;
};

// Everything that drives one level run: where it was played, the save it started from, the
// device it ran on, the random seed, and what the player did at every frame (the devices'
// input) and every physics tick (the car's controls, quantised as they were applied).
struct RunRecording {
  static constexpr uint32_t kFormat = 1;

  std::string gameVersion;
  std::string scene;
  int level = 0, car = 0;
  int mode = 0;  // the game mode (Mode) the level ran in
  uint64_t seed = 0;
  // The scene loaded inside the first frame (from a level's own buttons or the menu), not
  // between frames (a tool's direct start).
  bool loadsInFrame = false;
  DeviceState device;
  AdSimulation ads;  // how the ad network filled and ended its ads
  std::vector<SqliteStore::Entry> store;
  std::vector<int64_t> frameNs;  // each frame's real length
  struct Screen {
    int width = 0, height = 0;  // pixels, as the window was at each frame
  };
  std::vector<Screen> screens;
  std::vector<PendingInput> frames;
  std::vector<CarControls> ticks;
  RunEnd end;

  // Car controls as a recording keeps them: steering in 1/127ths, pedals in 1/255ths. A recorded
  // run drives with these values, so its replay drives with exactly the same ones.
  static CarControls Quantise(const CarControls& c);

  void AddFrame(int64_t ns, Screen screen, const PendingInput& input) {
    frameNs.push_back(ns);
    screens.push_back(screen);
    frames.push_back(input);
  }
  void DropLastFrame() {
    frameNs.pop_back();
    screens.pop_back();
    frames.pop_back();
  }

  void Write(const std::filesystem::path& file) const;
  // Throws RecordingError naming the file and what is wrong with it.
  static RunRecording Read(const std::filesystem::path& file);
};

class RecordingError : public std::runtime_error {
 public:
  RecordingError(const std::filesystem::path& file, const std::string& reason)
      : std::runtime_error("recording " + file.string() + ": " + reason) {}
};

}  // namespace tv
