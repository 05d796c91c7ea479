#pragma once

#include <memory>
#include <optional>
#include <string>

#include "modes/replay/LevelRun.h"
#include "modes/replay/RunRecording.h"

namespace tv {

class Engine;

// Plays a recorded run back in a freshly launched engine: puts the recorded save in place,
// loads the level the way the run did, reseeds the random source where the run did, and then
// plays each recorded frame with its recorded input and length; the player's car takes the
// recorded controls at every physics tick. Nothing from the real devices reaches the game.
class RunReplayer : public CarWatch {
 public:
  RunReplayer(Engine& engine, const RunRecording& run);
  ~RunReplayer() override;
  RunReplayer(const RunReplayer&) = delete;
  RunReplayer& operator=(const RunReplayer&) = delete;

  // Loads the scene; the reason, when the recording cannot be played in this build.
  std::optional<std::string> Start();
  size_t frames() const { return run_.frames.size(); }
  // Plays recorded frame `index` (in order, from 0); the reason, when the level the first
  // frame loads cannot be played.
  std::optional<std::string> PlayFrame(size_t index);
  const RunEnd& end() const { return end_; }

  void CarSpawned(GameObject& car) override;

 private:
  std::optional<std::string> CheckLevel();

  Engine& engine_;
  const RunRecording& run_;
  std::shared_ptr<const std::vector<CarControls>> ticks_;
  std::shared_ptr<RunReplayer*> alive_;
  int64_t startNs_ = 0;
  std::optional<int64_t> finishNs_;
  RunEnd end_;
  bool checked_ = false;
};

}  // namespace tv
