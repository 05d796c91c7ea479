#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/TempDir.h"

namespace tv {
class SceneCatalog;
}

namespace tv::test {

// A running engine with no scenes of its own, saving into a private folder that goes with it.
// Frames are 0.02 s of real time, one physics tick each at time scale 1.
class SceneTestContext {
 public:
  static constexpr double kFrameSeconds = 0.02;

  // `settings` stands for the player's settings file.
  explicit SceneTestContext(Settings settings = {});
  ~SceneTestContext();
  SceneTestContext(const SceneTestContext&) = delete;
  SceneTestContext& operator=(const SceneTestContext&) = delete;

  Engine& engine() { return *engine_; }

  GameObject* makeObject(std::string name, Transform* parent = nullptr);
  void addScene(std::string name, int buildIndex, std::function<void()> build);
  // Registers the game's own scenes from data/, kept for this context's life.
  void installGame();
  // Loads a registered scene outside any frame, so it is built and awake on return.
  void loadNow(std::string_view name);

  void frames(int n);
  void step(double seconds);

 private:
  // Before the engine, so that the engine is gone before its save folder is removed.
  TempDir saveDir_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<const SceneCatalog> catalog_;
};

}  // namespace tv::test
