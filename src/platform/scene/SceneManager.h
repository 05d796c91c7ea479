#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class World;
class EventHub;

// A scene load in progress; done at the next frame.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  std::vector<std::function<void()>> completed;
};

struct SceneInfo {
  std::string name;
  int buildIndex;
  std::function<void()> build;  // creates the scene's objects
  // What the build needs that can be made ready before it (reading the scene's data), a step a
  // frame, so that neither the scene's first frame nor any one frame before it waits for all
  // of it: true once it is ready. None for a scene with nothing to read.
  std::function<bool()> prepare;
};

// The registered scenes and the loading of one of them in place of the current one. A load has
// two phases: the old scene's objects are torn down at the end of the frame that asked for it,
// then the new scene is built and wakes at the start of the next frame. Objects marked to
// survive scene loads are left alone.
class SceneLoader {
 public:
  SceneLoader(World& world, EventHub& events) : world_(world), events_(events) {}

  void Register(std::string name, int buildIndex, std::function<void()> build,
                std::function<bool()> prepare = nullptr);
  const SceneInfo* Find(std::string_view name) const;
  const SceneInfo* Find(int buildIndex) const;

  // False (with a log line) for a scene that is not registered.
  bool Load(std::string_view name);
  bool Load(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
  // Has the scene made ready for a load that is to come (behind a loading panel), a step at the
  // start of each frame from the next on: the frame that asks stays as light as it was. False
  // (with a log line) for a scene that is not registered.
  bool Prepare(std::string_view name);
  // Whether a scene asked for is not ready yet.
  bool preparing() const { return !preparing_.empty(); }

  // Frame points, called by the engine.
  void EndOfFrame();    // tears down the old scene if a load is pending
  void StartOfFrame();  // a step of each preparation, then builds the pending scene
  // Carries out a pending load at once (outside any frame: start-up, tests, scenario `load`).
  void CompleteNow();

  const SceneInfo* active() const { return active_; }
  bool loadPending() const { return pending_ != nullptr; }
  // How many scenes have been built so far: a new count is a new scene (or the same reloaded).
  int builds() const { return builds_; }

 private:
  void Request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> op);
  void TearDown();
  void Build();

  World& world_;
  EventHub& events_;
  std::deque<SceneInfo> scenes_;  // stable addresses: active_ and pending_ point in
  const SceneInfo* active_ = nullptr;
  const SceneInfo* pending_ = nullptr;
  std::vector<const SceneInfo*> preparing_;
  bool tornDown_ = false;
  int builds_ = 0;
  std::vector<std::shared_ptr<AsyncOperation>> waiting_;
};

// What behaviours call.
struct SceneManager {
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static bool PrepareScene(std::string_view name);
  static std::string GetActiveSceneName();
  static int GetActiveSceneIndex();
};

}  // namespace tv
