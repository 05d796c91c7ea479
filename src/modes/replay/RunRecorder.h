#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "modes/replay/LevelRun.h"
#include "modes/replay/RunRecording.h"

namespace tv {

class Engine;

// Records every level run of an engine: from the moment a level scene loads (when it reseeds
// the game's random source and notes the save and the device) to the next scene load or the
// quit, each frame's input and the player's car controls at every physics tick. Each finished
// recording goes to the file `fileFor` names for it (`index` counts the runs from 0).
class RunRecorder : public CarWatch {
 public:
  using Namer = std::function<std::filesystem::path(const RunRecording&, int index)>;
  RunRecorder(Engine& engine, Namer fileFor);
  ~RunRecorder() override;  // writes the run under way
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  void CarSpawned(GameObject& car) override;

 private:
  void OnEvent(const nlohmann::json& event);
  void BeforeFrame(double realDelta);
  void Begin(const std::string& scene);
  void End();

  Engine& engine_;
  Namer fileFor_;
  std::shared_ptr<RunRecorder*> alive_;
  std::optional<RunRecording> run_;
  std::shared_ptr<std::vector<CarControls>> ticks_;
  int64_t startNs_ = 0;
  std::optional<int64_t> finishNs_;
  int64_t lastFrameNs_ = 0;
  RunRecording::Screen lastScreen_;
  PendingInput lastInput_;
  int written_ = 0;
};

}  // namespace tv
